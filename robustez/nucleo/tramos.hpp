// How a walk-forward cuts its period. Instants are nanoseconds since the epoch.
#pragma once

#include <cstdint>

namespace vardelo::robustez::nucleo {

/// The trades that a score asks for over the whole period.
inline constexpr int MIN_OPS = 30;

struct Periodo {
    std::int64_t desde;
    std::int64_t hasta;
    double anos;  ///< its length
    double ano;   ///< the length of one year
};

/// The strategy is tuned from `inicio` to `corte` (in sample) and tried from there to `fin`.
struct Tramo {
    std::int64_t inicio;
    std::int64_t corte;
    std::int64_t fin;
    std::int64_t min_ops;  ///< in proportion to the length in sample
};

/// Overlapping segments of one length, whose out-of-sample parts follow one another up to the end
/// of the period. When anchored, every segment is stretched back to the period's start.
class Particion {
public:
    /// `fuera` is the share of a segment that lies out of sample.
    /// `invalid_argument` without segments, or for a share or a period that is none.
    Particion(Periodo periodo, std::int64_t tramos, double fuera, bool anclada);

    /// Segment `k`, counting from 0. It never leaves the period, whatever the rounding.
    Tramo tramo(std::int64_t k) const;

    /// The length of all the out-of-sample parts together.
    double anos_fuera() const;

private:
    std::int64_t instante(double aproximado) const;

    Periodo periodo_;
    double tramos_;
    bool anclada_;
    double largo_fuera_;
    double largo_dentro_;
};

}  // namespace vardelo::robustez::nucleo
