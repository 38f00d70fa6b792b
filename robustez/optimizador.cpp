/*
 * Looks for a better genome near a strategy's own by backtesting its neighbours until a budget
 * runs out. `optimizar` creates a `Busqueda`, which holds the results so far, and lets either the
 * grid or the mutations propose genomes to it. Both ways get their candidates from `mover`,
 * directly or through `mutar`, and go on from what has scored well. A genome already seen is
 * answered from memory and costs no budget.
 */
#include "robustez/optimizador.hpp"

#include <algorithm>
#include <array>

#include "comun/python/valores.hpp"
#include "robustez/enlaces.hpp"

namespace vardelo::robustez {
namespace {

constexpr std::array FACTORES_DE_MUTACION{0.6, 0.75, 0.85, 0.92, 1.08, 1.18, 1.33, 1.6};
constexpr std::array FACTORES_DE_REJILLA{0.6, 0.8, 1.25, 1.6};

constexpr std::size_t TAMANO_DE_LA_ELITE = 6;
constexpr double PARTE_DE_LA_ELITE = 0.5;  // of the parents; the others are the best genome

/// A genome with few possible values would otherwise never use its budget up.
constexpr int INTENTOS_SIN_NOVEDAD = 1000;

struct Candidato {
    py::object genoma;
    py::object medidas;
    py::object nota;
    double valor;  ///< the score, as a number
};

/// Backtests each distinct genome once, and keeps the best.
class Busqueda {
public:
    // Tests the starting genome at once, so `vistos_` is not empty when `mejor` first reads it.
    // `ensayo` and `min_ops` are held without owning them, and must outlive the search.
    Busqueda(const Ensayo& ensayo, double presupuesto, py::handle min_ops)
        : ensayo_(ensayo), presupuesto_(presupuesto), min_ops_(min_ops) {
        probar(ensayo.genoma);
    }

    // Returns a copy, because a reference into `vistos_` could dangle once a later genome makes
    // the vector grow.
    Candidato probar(const py::object& genoma) {
        const py::object clave = motor().attr("clave")(genoma);
        if (posiciones_.contains(clave)) return vistos_[posiciones_[clave].cast<std::size_t>()];
        const py::object medidas = evaluar(ensayo_.con(genoma)).first;
        const py::object puntos = nota(medidas, min_ops_);
        // Taken before the insertion, the size is the index the new candidate will have.
        posiciones_[clave] = vistos_.size();
        vistos_.push_back({genoma, medidas, puntos, a_real(puntos)});
        // Strictly greater, so the earliest genome keeps its place on a tie.
        if (vistos_.back().valor > mejor().valor) mejor_ = vistos_.size() - 1;
        return vistos_.back();
    }

    const Candidato& mejor() const { return vistos_[mejor_]; }
    std::size_t evaluados() const { return vistos_.size(); }
    // The starting genome counts: a budget of 60 leaves 59 for others.
    bool queda_presupuesto() const { return static_cast<double>(evaluados()) < presupuesto_; }

private:
    const Ensayo& ensayo_;
    double presupuesto_;
    py::handle min_ops_;
    std::vector<Candidato> vistos_;
    py::dict posiciones_;  // in `vistos_`, by the engine's key
    std::size_t mejor_ = 0;
};

/// One parameter at a time, each move from the best genome so far.
void buscar_en_rejilla(Busqueda& busqueda, py::handle original) {
    // The list of parameters comes from the original, but the moves build on the best: if 1.25
    // wins, the following 1.6 multiplies that value and not the first one.
    por_cada_ajuste(original, FACTORES_DE_REJILLA, [&](py::handle donde, double factor) {
        if (!busqueda.queda_presupuesto()) return false;
        const py::object movido = mover(busqueda.mejor().genoma, donde, factor);
        if (!movido.is_none()) busqueda.probar(movido);
        return true;
    });
}

/// The elite runs from best to worst, the newest last among equals. It may hold a genome twice.
void admitir(std::vector<Candidato>& elite, const Candidato& nuevo) {
    // Inserted before the first that is strictly worse: a new 3 among 5, 3, 1 goes between 3 and
    // 1. A newcomer worse than a full elite goes in last and is dropped at once.
    elite.insert(std::ranges::find_if(elite, [&](const Candidato& otro) { return nuevo.valor > otro.valor; }), nuevo);
    if (elite.size() > TAMANO_DE_LA_ELITE) elite.pop_back();
}

void buscar_mutando(Busqueda& busqueda) {
    std::vector<Candidato> elite{busqueda.mejor()};
    for (int sin_novedad = 0; busqueda.queda_presupuesto() && sin_novedad < INTENTOS_SIN_NOVEDAD;) {
        const bool de_la_elite = a_real(rng().attr("random")()) < PARTE_DE_LA_ELITE;
        // A reference into `elite` or the search's own list, to be used before `probar` and
        // `admitir` change them.
        const Candidato& padre =
            de_la_elite ? elite.at(a_indice(rng().attr("integers")(elite.size()))) : busqueda.mejor();
        const py::object hijo = mutar(padre.genoma, py::none());
        if (hijo.is_none()) return;
        const std::size_t antes = busqueda.evaluados();
        admitir(elite, busqueda.probar(hijo));
        // The count of backtests tells a new genome from a repeated one; only repeats in a row add
        // up towards the limit.
        sin_novedad = busqueda.evaluados() > antes ? 0 : sin_novedad + 1;
    }
}

}  // namespace

void por_cada_ajuste(py::handle genoma, std::span<const double> factores,
                     const std::function<bool(py::handle donde, double factor)>& probar) {
    for (const py::handle parametro : py::iter(motor().attr("_parametros")(genoma))) {
        const auto [nombre, donde] = desempacar<2>(parametro);
        for (const double factor : factores) {
            // Leaves both loops, not just this parameter.
            if (!probar(donde, factor)) return;
        }
    }
}

py::object mover(py::handle genoma, py::handle donde, double factor) {
    return motor().attr("_mover")(genoma, donde, factor);
}

py::object mutar(py::handle genoma, py::handle n_cambios) {
    const py::object parametros = motor().attr("_parametros")(genoma);
    if (!a_bool(parametros)) return py::none();
    // The upper end is excluded, so this draws 1 or 2.
    const std::int64_t cambios = a_bool(n_cambios) ? a_indice(n_cambios) : a_indice(rng().attr("integers")(1, 3));
    auto mutante = py::reinterpret_borrow<py::object>(genoma);
    for (std::int64_t i = 0; i < cambios; ++i) {
        // Picks are independent: one parameter may be moved twice, and the two factors then
        // compound.
        const py::object elegido = parametros[rng().attr("integers")(py::len(parametros))];
        const auto [nombre, donde] = desempacar<2>(elegido);
        const py::object movido = mover(mutante, donde, a_real(rng().attr("choice")(FACTORES_DE_MUTACION)));
        if (!movido.is_none()) mutante = movido;
    }
    // `mutante` began as the same object as `genoma`, so identity shows that every move was
    // refused.
    return mutante.is(genoma) ? py::none() : mutante;
}

Optimo optimizar(const Ensayo& ensayo, py::handle presupuesto, py::handle modo, py::handle min_ops) {
    Busqueda busqueda(ensayo, a_real(presupuesto), min_ops);
    if (es_texto(modo, "rejilla")) {
        buscar_en_rejilla(busqueda, ensayo.genoma);
    } else {
        buscar_mutando(busqueda);
    }
    const Candidato& mejor = busqueda.mejor();
    return {mejor.genoma, mejor.medidas, mejor.nota, busqueda.evaluados()};
}

}  // namespace vardelo::robustez
