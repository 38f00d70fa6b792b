// A time zone as a table of its clock changes, so that millions of instants cost no look-up in a
// time-zone database. The table is filled from one: no date of a change is written here.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace vardelo::tomavela::nucleo {

struct Horario {
    std::int64_t adelanto = 0;  ///< seconds ahead of UTC
    bool verano = false;

    friend bool operator==(const Horario&, const Horario&) = default;
};

class Zona {
public:
    /// `consultar` gives the time kept at an instant, in UTC seconds. It is not used afterwards.
    explicit Zona(const std::function<Horario(std::int64_t)>& consultar);

    /// Throws `std::invalid_argument` after the year 9999.
    Horario en(std::int64_t instante) const;

private:
    std::vector<std::int64_t> cambios_;
    std::vector<Horario> horarios_;  ///< the one before the first change, then one for each change
};

}  // namespace vardelo::tomavela::nucleo
