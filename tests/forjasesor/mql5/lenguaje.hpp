// As much of the MQL5 language as the library uses, for a C++ compiler, and as strict as MQL5 is:
// arrays cannot be copied, start out as rubbish, and end the program when indexed out of range.
#pragma once

#include <algorithm>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <type_traits>
#include <vector>

using std::string;
using datetime = long;
using uint = unsigned int;
using ulong = unsigned long;

[[noreturn]] inline void abortar(const char* motivo) {
    std::fprintf(stderr, "%s\n", motivo);
    std::exit(1);
}

/// What `T nombre[]` is rewritten to.
template <class T>
struct Arreglo {
    Arreglo() = default;
    Arreglo(const Arreglo&) = delete;
    Arreglo& operator=(const Arreglo&) = delete;
    ~Arreglo() { std::free(datos); }

    const T& operator[](int i) const {
        if (i < 0 || i >= largo) abortar("array out of range");
        return datos[i];
    }
    T& operator[](int i) {
        if (i < 0 || i >= largo) abortar("array out of range");
        return datos[i];
    }

    T* datos = nullptr;
    int largo = 0;
};

template <class T>
int ArraySize(const Arreglo<T>& x) {
    return x.largo;
}

template <class T>
void ArrayResize(Arreglo<T>& x, int n) {
    x.datos = static_cast<T*>(std::realloc(x.datos, sizeof(T) * (n + 1)));
    if (n > x.largo) std::memset(x.datos + x.largo, 0x42, sizeof(T) * (n - x.largo));
    x.largo = n;
}

inline void ArrayInitialize(Arreglo<double>& x, double valor) {
    std::fill_n(x.datos, x.largo, valor);
}

inline void ArraySort(Arreglo<double>& x) {
    std::sort(x.datos, x.datos + x.largo);
}

template <class A, class B>
std::common_type_t<A, B> MathMax(A a, B b) {
    return a > b ? a : b;
}

template <class A, class B>
std::common_type_t<A, B> MathMin(A a, B b) {
    return a < b ? a : b;
}

constexpr double (*MathAbs)(double) = ::fabs;
constexpr double (*MathFloor)(double) = ::floor;
constexpr double (*MathRound)(double) = ::round;
constexpr double (*MathSqrt)(double) = ::sqrt;

struct MqlDateTime {
    int mon, day, hour, day_of_week;
};

inline void TimeToStruct(datetime t, MqlDateTime& fecha) {
    std::tm partes{};
    gmtime_r(&t, &partes);
    fecha = {partes.tm_mon + 1, partes.tm_mday, partes.tm_hour, partes.tm_wday};
}

struct MqlRates {
    datetime time;
    double open, high, low, close;
    long tick_volume;
};

/// The candles on standard input, one a line.
inline std::vector<MqlRates> leer_velas() {
    std::vector<MqlRates> velas;
    MqlRates v{};
    while (std::scanf("%ld,%lf,%lf,%lf,%lf,%ld", &v.time, &v.open, &v.high, &v.low, &v.close, &v.tick_volume) == 6) {
        velas.push_back(v);
    }
    return velas;
}

/// MQL5 stops at a division by zero, even of doubles.
inline void comprobar_divisiones() {
    if (std::fetestexcept(FE_DIVBYZERO | FE_INVALID) != 0) abortar("zero divide");
}
