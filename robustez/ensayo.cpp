/*
 * Runs a genome through the engine over a span and reads figures from what comes back. `evaluar`
 * has the engine describe the genome, then measure it, and returns measures and trades. `nota` and
 * `cifra_de` accept the None that a failed backtest leaves, while `anual_de` needs measures that
 * are there.
 */
#include "robustez/ensayo.hpp"

#include "comun/python/errores.hpp"
#include "comun/python/valores.hpp"
#include "robustez/enlaces.hpp"

namespace vardelo::robustez {
namespace {

// Finite, so a result without measures can still be compared: it loses to any score above -99.
constexpr double NOTA_SIN_MEDIDAS = -99.0;
constexpr int POSICION_DEL_RENDIMIENTO = 2;

}  // namespace

Ensayo Ensayo::con(py::handle otro_genoma) const {
    // A handle owns nothing, so the copy takes a reference of its own to the genome.
    return {lab, cfg, py::reinterpret_borrow<py::object>(otro_genoma), mercados, desde, hasta};
}

Ensayo Ensayo::entre(std::int64_t inicio, std::int64_t fin) const {
    return {lab, cfg, genoma, mercados, py::int_(inicio), py::int_(fin)};
}

py::object Ensayo::descripcion() const {
    return motor().attr("dic")(cfg, genoma);
}

double Ensayo::anos() const {
    // The division is Python's true division: a span half as long as `ANO` gives 0.5, even between
    // integers.
    return a_real((hasta - desde) / laboratorio().attr("ANO"));
}

std::pair<py::object, py::object> evaluar(const Ensayo& ensayo) {
    // The description is built inside the attempt too, so a genome that the engine can't describe
    // counts as a failed backtest.
    const auto resultado = intentar([&] {
        const py::object descripcion = ensayo.descripcion();
        return desempacar<2>(
            motor().attr("medir_tramo")(ensayo.lab, descripcion, ensayo.mercados, ensayo.desde, ensayo.hasta));
    });
    if (!resultado) return {py::none(), py::list()};
    return {resultado->front(), resultado->back()};
}

py::object nota(py::handle medidas, py::handle min_ops) {
    if (!a_bool(medidas)) return py::float_(NOTA_SIN_MEDIDAS);
    return motor().attr("nota")(medidas, py::dict("min_ops"_a = min_ops));
}

double anual_de(py::handle medidas) {
    return a_real(py::object(medidas["anual"]));
}

py::object cifra_de(py::handle medidas, const char* clave) {
    return a_bool(medidas) ? obtener(medidas, clave) : py::none();
}

py::list rendimientos_de(py::handle operaciones) {
    py::list rendimientos;
    const py::int_ posicion(POSICION_DEL_RENDIMIENTO);
    for (const py::handle operacion : py::iter(operaciones)) rendimientos.append(operacion[posicion]);
    return rendimientos;
}

}  // namespace vardelo::robustez
