#include "descargar/lote.hpp"

#include <deque>
#include <numeric>
#include <utility>

#include "comun/nucleo/fechas.hpp"
#include "comun/python/errores.hpp"
#include "comun/python/hilos.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/valores.hpp"
#include "descargar/listas.hpp"
#include "descargar/nucleo/dukascopy.hpp"
#include "descargar/red.hpp"

namespace vardelo::descargar {
namespace {

using nucleo::Trozo;

constexpr std::array HILOS_POR_RONDA{HILOS_DUKA, 2, 1};
constexpr std::size_t TROZOS_POR_GUARDADO = 12;

/// The server is slow when the latest fetches took more than this on average, waits included.
constexpr double SEGUNDOS_DE_LENTITUD = 6;
constexpr std::size_t TROZOS_CRONOMETRADOS = 12;

/// A worker's job: the answer, and the seconds it took.
py::object pedir_trozo(py::handle url) {
    const double inicio = ahora();
    const py::object respuesta = pedir(url, "intentos"_a = 3, "espera"_a = 3, "tiempo"_a = 40);
    return py::make_tuple(respuesta, ahora() - inicio);
}

/// One run over a list of pieces. It lives on the calling thread; the workers only fetch.
class Lote {
public:
    /// `espejo`, unless null, is a dictionary that gets every new row as well.
    Lote(Historia& historia, py::handle aviso, py::handle texto, py::handle espejo = {})
        : historia_(historia),
          aviso_(aviso),
          texto_(texto),
          espejo_(espejo),
          vacios_(leer_lista(historia.ruta, VACIOS)),
          incompletos_(leer_lista(historia.ruta, INCOMPLETOS)) {}

    std::size_t bajar(std::vector<Trozo> pendientes) {
        total_ = pendientes.size();
        for (const Trozo& trozo : pendientes) {
            if (trozo.incompleto) incompletos_.insert(trozo.clave);
        }
        sin_completar_ = incompletos_;
        con_cierre(
            [&] {
                for (const int hilos : HILOS_POR_RONDA) {
                    if (pendientes.empty()) break;
                    pendientes = ronda(hilos, pendientes);
                    reintentados_ = pendientes.size();
                }
            },
            [&] { cerrar(); });
        return pendientes.size();
    }

private:
    /// The pieces that got no answer.
    std::vector<Trozo> ronda(int hilos, const std::vector<Trozo>& trozos) {
        py::list urls;
        for (const Trozo& trozo : trozos) urls.append(str_de(trozo.url));
        std::vector<Trozo> fallidos;
        repartir(hilos, urls, pedir_trozo, Turno::segun_acaban, [&](std::size_t i, py::handle resultado) {
            const auto [respuesta, segundos] = desempacar<2>(resultado);
            tiempos_.push_back(a_real(segundos));
            if (tiempos_.size() > TROZOS_CRONOMETRADOS) tiempos_.pop_front();
            if (respuesta.is_none()) {
                fallidos.push_back(trozos[i]);
            } else {
                recibir(trozos[i], respuesta);
            }
            return true;
        });
        return fallidos;
    }

    void recibir(const Trozo& trozo, py::handle respuesta) {
        ++respondidos_;
        if (a_bool(respuesta)) {
            fundir(trozo, respuesta);
            sin_completar_.erase(trozo.clave);
        } else if (trozo.es_antiguo(ahora())) {
            vacios_.insert(trozo.clave);
            sin_completar_.erase(trozo.clave);
        }
        aviso_(progreso());
        if (respondidos_ % TROZOS_POR_GUARDADO == 0) guardar();
    }

    void fundir(const Trozo& trozo, py::handle comprimido) {
        const py::bytes registros = modulo("lzma").attr("decompress")(comprimido);
        const auto velas = nucleo::velas_de_dukascopy(std::string_view(registros), trozo.inicio);
        nucleo::fundir(historia_.filas, velas);
        if (!espejo_) return;
        for (const auto& [tiempo, apertura, maximo, minimo, cierre, volumen] : velas) {
            espejo_[py::int_(tiempo)] = py::list(py::make_tuple(tiempo, apertura, maximo, minimo, cierre, volumen));
        }
    }

    py::str progreso() const {
        const double media =
            std::accumulate(tiempos_.begin(), tiempos_.end(), 0.0) / static_cast<double>(tiempos_.size());
        std::string notas = media > SEGUNDOS_DE_LENTITUD ? " · el servidor de Dukascopy va lento hoy" : "";
        if (reintentados_ > 0) notas += " · reintentando " + std::to_string(reintentados_);
        return "{} · {} de {}{}"_s.format(texto_, respondidos_, total_, notas);
    }

    /// An incomplete piece is listed before the rows that would hide it, and leaves the list only
    /// after the rows that complete it.
    void guardar() {
        if (!sin_completar_.empty()) listar_incompletos();
        historia_.guardar_si_hay_filas();
        if (std::exchange(incompletos_, sin_completar_) != sin_completar_) listar_incompletos();
    }

    void listar_incompletos() const {
        const Ruta lista = con_sufijo(historia_.ruta, INCOMPLETOS);
        if (incompletos_.empty()) {
            std::filesystem::remove(lista);
        } else {
            reemplazar_archivo(lista, bytes_de_lista(incompletos_));
        }
    }

    void cerrar() {
        guardar();
        // Losing this list only costs asking for its pieces again.
        capturar([&] { escribir_archivo(con_sufijo(historia_.ruta, VACIOS), bytes_de_lista(vacios_)); }, PyExc_OSError);
    }

    Historia& historia_;
    py::handle aviso_;
    py::handle texto_;
    py::handle espejo_;
    nucleo::Claves vacios_;
    nucleo::Claves incompletos_;    ///< in the file as last saved
    nucleo::Claves sin_completar_;  ///< those of them that still are
    std::deque<double> tiempos_;
    std::size_t total_ = 0;
    std::size_t respondidos_ = 0;
    std::size_t reintentados_ = 0;  ///< the pieces of this round, unless it is the first
};

Trozo a_trozo(py::handle terna) {
    const auto [clave, url, inicio] = desempacar<3>(terna);
    Trozo trozo{a_texto(clave), a_texto(url), a_indice(inicio)};
    fecha_de(dia_de(trozo.inicio));  // throws for what is no date, so no candle's time can overflow
    return trozo;
}

}  // namespace

std::size_t bajar_trozos(Historia& historia, std::vector<Trozo> trozos, py::handle aviso, py::handle texto) {
    return Lote(historia, aviso, texto).bajar(std::move(trozos));
}

std::size_t duka_lote(py::handle ruta, py::handle filas, py::handle trozos, py::handle aviso, py::handle texto) {
    Historia historia{a_ruta(ruta), a_tabla(filas)};
    std::vector<Trozo> lista;
    for (const py::handle trozo : py::iter(trozos)) lista.push_back(a_trozo(trozo));
    return Lote(historia, aviso, texto, filas).bajar(std::move(lista));
}

}  // namespace vardelo::descargar
