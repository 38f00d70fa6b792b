/*
 * Reads, writes, locks and replaces files through a C stream that `Archivo` owns. Its methods
 * check the result of each call and leave failures to `fallar`, which reads `errno`, so no other
 * call may come between the two. The free functions build on it: open, transfer and, when writing,
 * `cerrar`, because buffered data may reach the system only then.
 */
#include "comun/nucleo/archivos.hpp"

#include <cerrno>
#include <system_error>
#include <utility>

namespace vardelo {

Ruta ruta_de(std::string_view utf8) {
    return std::u8string(utf8.begin(), utf8.end());
}

std::string texto_de(const Ruta& ruta) {
    const std::u8string utf8 = ruta.u8string();
    return {utf8.begin(), utf8.end()};
}

Ruta con_sufijo(Ruta ruta, std::string_view sufijo) {
    // `+=` joins without a separator, where `/=` would add a component: "a/b.json" and ".tmp" give
    // "a/b.json.tmp".
    ruta += ruta_de(sufijo);
    return ruta;
}

bool existe(const Ruta& ruta) {
    std::error_code ignorado;
    return std::filesystem::exists(ruta, ignorado);
}

bool es_carpeta(const Ruta& ruta) {
    std::error_code ignorado;
    return std::filesystem::is_directory(ruta, ignorado);
}

bool es_nombre_simple(std::string_view nombre) {
    using namespace std::string_view_literals;
    // The `sv` suffix keeps the NUL in the set; a plain literal would end before it. The colon is
    // there because Windows gives it a meaning in paths.
    return nombre.find_first_of("/\\:\0"sv) == std::string_view::npos;
}

// `ruta_` is declared before `archivo_` and so is initialised first; opening must use the member,
// as the parameter has been moved from.
Archivo::Archivo(Ruta ruta, sistema::Modo modo) : ruta_(std::move(ruta)), archivo_(sistema::abrir(ruta_, modo)) {
    if (!archivo_) fallar();
}

bool Archivo::leer(std::string& destino, std::size_t cuantos) {
    const std::size_t antes = destino.size();
    // Grows first, reads in place and then trims. With 10 bytes held, 8 asked for and 3 read, the
    // size goes from 18 to 13 and the answer is false.
    destino.resize(antes + cuantos);
    const std::size_t leidos = std::fread(destino.data() + antes, 1, cuantos, archivo_.get());
    if (std::ferror(archivo_.get()) != 0) fallar();
    destino.resize(antes + leidos);
    return leidos == cuantos;
}

void Archivo::escribir(std::string_view datos) {
    // An empty view may hold a null pointer, which must not reach `fwrite`.
    if (!datos.empty() && std::fwrite(datos.data(), 1, datos.size(), archivo_.get()) != datos.size()) fallar();
}

bool Archivo::bloquear() {
    const auto cerrojo = sistema::echar_cerrojo(archivo_.get());
    if (cerrojo == sistema::Cerrojo::error) fallar();
    return cerrojo == sistema::Cerrojo::echado;
}

void Archivo::desbloquear() {
    if (!sistema::quitar_cerrojo(archivo_.get())) fallar();
}

void Archivo::cerrar() {
    // Releases before closing, so the destructor does not close the stream again even if this
    // throws. The object has no stream afterwards.
    if (std::fclose(archivo_.release()) != 0) fallar();
}

void Archivo::Cierre::operator()(std::FILE* archivo) const {
    static_cast<void>(std::fclose(archivo));
}

void Archivo::fallar() const {
    const std::error_code codigo(errno, std::generic_category());
    throw std::filesystem::filesystem_error("archivo", ruta_, codigo);
}

std::string leer_archivo(const Ruta& ruta) {
    constexpr std::size_t TROZO = std::size_t{64} * 1024;
    Archivo archivo(ruta, sistema::Modo::leer);
    std::string contenido;
    // The size is only a hint: the file may be growing.
    std::error_code sin_tamano;
    const auto tamano = std::filesystem::file_size(ruta, sin_tamano);
    // The extra chunk leaves room for the last, partly filled read. A file of 200,000 bytes
    // reserves 265,536, and its fourth read grows the text to 262,144 without reallocating.
    if (!sin_tamano) contenido.reserve(tamano + TROZO);
    while (archivo.leer(contenido, TROZO)) {
    }
    return contenido;
}

void escribir_archivo(const Ruta& ruta, std::string_view contenido) {
    Archivo archivo(ruta, sistema::Modo::escribir);
    archivo.escribir(contenido);
    archivo.cerrar();
}

void reemplazar_archivo(const Ruta& ruta, const std::function<void(Archivo&)>& llenar, std::string_view sufijo) {
    const Ruta temporal = con_sufijo(ruta, sufijo);
    Archivo archivo(temporal, sistema::Modo::escribir);
    llenar(archivo);
    // Must precede the rename: a failed close throws here, while `ruta` still holds the old
    // content.
    archivo.cerrar();
    std::filesystem::rename(temporal, ruta);
}

void reemplazar_archivo(const Ruta& ruta, std::string_view contenido, std::string_view sufijo) {
    reemplazar_archivo(ruta, [&](Archivo& archivo) { archivo.escribir(contenido); }, sufijo);
}

}  // namespace vardelo
