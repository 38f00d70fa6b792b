// medidor <caso> <segundos> <desde> [recortando] < velas
//
// Prints the value of one case at each candle from `desde` on. With `recortando`, each value is
// computed as if its candle were the last there is.
#include "lenguaje.hpp"

struct Caso {
    string nombre;
    double (*valor)(int i);
};

#include "generado.hpp"  // the library and CASOS

static void cargar(const std::vector<MqlRates>& velas, int segundos, datetime fin) {
    const auto ultima = std::find_if(velas.begin(), velas.end(), [&](const MqlRates& v) { return v.time >= fin; });
    ArrayResize(Fuente, static_cast<int>(ultima - velas.begin()));
    std::copy(velas.begin(), ultima, Fuente.datos);
    FijarBase(segundos, fin);
}

int main(int argc, char** argv) {
    const Caso* caso = std::find_if(std::begin(CASOS), std::end(CASOS), [&](auto& c) { return c.nombre == argv[1]; });
    const int segundos = std::atoi(argv[2]);
    const std::vector<MqlRates> velas = leer_velas();
    cargar(velas, segundos, velas.back().time + segundos);
    const std::vector<datetime> inicios(INICIO.datos, INICIO.datos + N);
    for (int i = std::atoi(argv[3]); i < std::ssize(inicios); ++i) {
        if (argc > 4) cargar(velas, segundos, inicios[i] + segundos);
        const double valor = caso->valor(i);
        ok(valor) ? std::printf("%.17g\n", valor) : std::printf("nan\n");
    }
    comprobar_divisiones();
}
