// corredor <asesor> [ajuste=valor ...] < velas
//
// A broker for one Expert Advisor. Each candle, of bid prices in server time, is four ticks: its
// open, the extreme that hurts, the other one, and its close a minute before it ends. A level is
// filled at its price, or at the open of a candle that jumps over it. What happens is printed, one
// line an event: the candle, the event and its numbers.
#include <array>
#include <map>

#include "terminal.hpp"

struct Asesor {
    string nombre;
    int (*iniciar)();
    void (*atender)();
};

#include "generado.hpp"  // ASESORES

namespace {

constexpr double CONTRATO = 10, PASO_DE_LOTE = 0.01, LOTE_MAXIMO = 5000;
constexpr int MAXIMO_DE_VELAS = 100'000;

std::map<string, double> ajustes{
    {"segundos", 3600}, {"lado", 1},     {"capital", 100'000},
    {"horquilla", 0},   {"comision", 0},  // a share of the position, charged when it closes
    {"distancia", 0},                     // the least between the price and a stop, in points
    {"desfase", 0},                       // of the server over UTC, in hours
    {"reinicio", -1},                     // the Expert Advisor starts again in the middle of this candle
    {"abre", 0},        {"cierra", 24},   // the symbol's trading hours, on the server's clock
    {"dias", 7},                          // and how many days it trades, from Monday
    {"enciende", 0},                      // the terminal is off every day until this hour
    {"ajena", -1},                        // somebody else opens a position in this candle
    {"neta", 0},                          // the account nets positions
    {"rechazo", 0},  // the code that refuses the requests numbered from `desde`, `rechazos` of them
    {"desde", 0},       {"rechazos", 1},
};

/// A position or a pending order: the request that made it, and when.
struct Apunte : MqlTradeRequest {
    ulong ticket;
    datetime hora;

    int lado() const { return type % 2 == 0 ? 1 : -1; }
};

std::vector<MqlRates> velas;
std::vector<Apunte> posiciones, ordenes;
Apunte posicion_elegida, orden_elegida;
int vela = 0, peticiones = 0;
ulong tickets = 0;
datetime hora;
double bid;

void contar(const char* suceso, std::initializer_list<double> numeros = {}) {
    std::printf("%d %s", vela, suceso);
    for (const double numero : numeros) std::printf(" %.12g", numero);
    std::printf("\n");
}

long en_segundos(const char* ajuste) {
    return std::lround(ajustes[ajuste] * 3600);
}

double precio_para(int lado) {
    return lado > 0 ? bid + ajustes["horquilla"] : bid;
}

bool es_multiplo(double x, double paso) {
    return std::abs(x / paso - std::round(x / paso)) < 1e-6;
}

/// Whether `nivel` lies on that side of the price, and far enough from it.
bool mas_alla(double nivel, double precio, int lado) {
    return es_multiplo(nivel, _Point) && lado * (nivel - precio) >= std::max(ajustes["distancia"], 0.5) * _Point;
}

bool stops_validos(const MqlTradeRequest& p, double precio, int lado) {
    return mas_alla(p.sl, precio, -lado) && (p.tp == 0 || mas_alla(p.tp, precio, lado));
}

/// Which way the price must go to reach a pending order.
int hacia(const Apunte& orden) {
    return orden.type >= ORDER_TYPE_BUY_STOP ? orden.lado() : -orden.lado();
}

void abrir(Apunte posicion, double precio) {
    posicion.price = precio;
    posicion.hora = hora;
    posiciones.push_back(posicion);
    contar(posicion.lado() > 0 ? "compra" : "vende",
           {precio, posicion.sl, posicion.tp, posicion.volume, 1.0 * posicion.magic});
}

void cerrar(std::vector<Apunte>::iterator p, const char* motivo, double precio) {
    const double ganado = CONTRATO * p->volume * (p->lado() * (precio - p->price) - ajustes["comision"] * p->price);
    contar(motivo, {precio, ganado / ajustes["capital"]});
    ajustes["capital"] += ganado;
    posiciones.erase(p);
}

uint tramitar_entrada(const Apunte& p) {
    if (p.volume < PASO_DE_LOTE || p.volume > LOTE_MAXIMO || !es_multiplo(p.volume, PASO_DE_LOTE))
        return TRADE_RETCODE_INVALID_VOLUME;
    const bool a_mercado = p.action == TRADE_ACTION_DEAL;
    if (a_mercado != (p.type <= ORDER_TYPE_SELL)) return TRADE_RETCODE_INVALID;
    if (!stops_validos(p, a_mercado ? precio_para(-p.lado()) : p.price, p.lado())) return TRADE_RETCODE_INVALID_STOPS;
    if (a_mercado) {
        abrir(p, p.price);
        return TRADE_RETCODE_DONE;
    }
    if (!mas_alla(p.price, precio_para(p.lado()), hacia(p))) return TRADE_RETCODE_INVALID_PRICE;
    ordenes.push_back(p);
    contar("pone", {p.price});
    return TRADE_RETCODE_PLACED;
}

uint tramitar(const Apunte& p) {
    const int numero = peticiones++ - static_cast<int>(ajustes["desde"]);
    if (ajustes["rechazo"] != 0 && numero >= 0 && numero < ajustes["rechazos"])
        return static_cast<uint>(ajustes["rechazo"]);
    if (p.symbol != _Symbol) return TRADE_RETCODE_INVALID;
    if (p.action == TRADE_ACTION_DEAL && p.type_filling != ORDER_FILLING_IOC) return TRADE_RETCODE_INVALID_FILL;
    if (p.action == TRADE_ACTION_DEAL && p.price != precio_para(p.lado())) return TRADE_RETCODE_INVALID_PRICE;
    if (p.action == TRADE_ACTION_REMOVE) {
        if (std::erase_if(ordenes, [&](const Apunte& o) { return o.ticket == p.order; }) == 0)
            return TRADE_RETCODE_INVALID;
        contar("retira");
        return TRADE_RETCODE_DONE;
    }
    if (p.action != TRADE_ACTION_SLTP && p.position == 0) return tramitar_entrada(p);

    const auto abierta = std::ranges::find(posiciones, p.position, &Apunte::ticket);
    if (abierta == posiciones.end()) return TRADE_RETCODE_INVALID;
    if (p.action == TRADE_ACTION_DEAL) {
        if (p.lado() == abierta->lado() || p.volume != abierta->volume) return TRADE_RETCODE_INVALID;
        cerrar(abierta, "cierra", p.price);
        return TRADE_RETCODE_DONE;
    }
    if (p.sl == abierta->sl && p.tp == abierta->tp) return TRADE_RETCODE_NO_CHANGES;
    if (!stops_validos(p, precio_para(-abierta->lado()), abierta->lado())) return TRADE_RETCODE_INVALID_STOPS;
    abierta->sl = p.sl;
    abierta->tp = p.tp;
    contar("mueve", {p.sl, p.tp});
    return TRADE_RETCODE_DONE;
}

void cotizar(datetime cuando, double precio, bool de_salto) {
    hora = cuando;
    bid = precio;
    std::erase_if(ordenes, [&](const Apunte& o) {
        const bool tocada = hacia(o) * (precio_para(o.lado()) - o.price) >= 0;
        if (tocada) abrir(o, de_salto ? precio_para(o.lado()) : o.price);
        return tocada;
    });
    for (auto k = std::ssize(posiciones) - 1; k >= 0; --k) {
        const auto p = posiciones.begin() + k;
        const double salida = precio_para(-p->lado());
        if (p->sl != 0 && p->lado() * (salida - p->sl) <= 0) {
            cerrar(p, "stop", de_salto ? salida : p->sl);
        } else if (p->tp != 0 && p->lado() * (salida - p->tp) >= 0) {
            cerrar(p, "objetivo", de_salto ? salida : p->tp);
        }
    }
}

}  // namespace

// clang-format off
datetime TimeCurrent() { return hora; }
datetime TimeTradeServer() { return hora; }
datetime TimeGMT() { return hora - en_segundos("desfase"); }
int TerminalInfoInteger(ENUM_TERMINAL_INFO_INTEGER) { return MAXIMO_DE_VELAS; }
int MQLInfoInteger(ENUM_MQL_INFO_INTEGER) { return 0; }
int GetLastError() { return 0; }
int PeriodSeconds(ENUM_TIMEFRAMES periodo) { return 60 * periodo; }
int Bars(string, ENUM_TIMEFRAMES) { return vela + 1; }
double AccountInfoDouble(ENUM_ACCOUNT_INFO_DOUBLE) { return ajustes["capital"]; }
long AccountInfoInteger(ENUM_ACCOUNT_INFO_INTEGER) {
    return ajustes["neta"] != 0 ? ACCOUNT_MARGIN_MODE_RETAIL_NETTING : ACCOUNT_MARGIN_MODE_RETAIL_HEDGING;
}
long SymbolInfoInteger(string, ENUM_SYMBOL_INFO_INTEGER cual) {
    return cual == SYMBOL_FILLING_MODE ? SYMBOL_FILLING_IOC : static_cast<long>(ajustes["distancia"]);
}
double SymbolInfoDouble(string, ENUM_SYMBOL_INFO_DOUBLE cual) {
    return std::array{precio_para(1), bid, _Point, PASO_DE_LOTE, LOTE_MAXIMO, PASO_DE_LOTE}[cual];
}
int PositionsTotal() { return static_cast<int>(posiciones.size()); }
ulong PositionGetTicket(int k) { return (posicion_elegida = posiciones.at(k)).ticket; }
bool PositionSelect(string) { return !posiciones.empty() && PositionGetTicket(0) > 0; }
string PositionGetString(ENUM_POSITION_PROPERTY_STRING) { return posicion_elegida.symbol; }
long PositionGetInteger(ENUM_POSITION_PROPERTY_INTEGER cual) {
    return cual == POSITION_TIME ? posicion_elegida.hora : static_cast<long>(posicion_elegida.magic);
}
double PositionGetDouble(ENUM_POSITION_PROPERTY_DOUBLE cual) {
    return std::array{posicion_elegida.volume, posicion_elegida.price, posicion_elegida.sl, posicion_elegida.tp}[cual];
}
int OrdersTotal() { return static_cast<int>(ordenes.size()); }
ulong OrderGetTicket(int k) { return (orden_elegida = ordenes.at(k)).ticket; }
string OrderGetString(ENUM_ORDER_PROPERTY_STRING) { return orden_elegida.symbol; }
long OrderGetInteger(ENUM_ORDER_PROPERTY_INTEGER cual) {
    return cual == ORDER_TIME_SETUP ? orden_elegida.hora : static_cast<long>(orden_elegida.magic);
}
double NormalizeDouble(double x, int decimales) { return std::round(x * std::pow(10, decimales)) / std::pow(10, decimales); }
long StringToInteger(string texto) { return std::strtol(texto.c_str(), nullptr, 10); }
string IntegerToString(long n) { return std::to_string(n); }
string StringSubstr(string texto, int desde, int largo) { return texto.substr(desde, largo); }
// clang-format on

/// The candle in progress comes whole, future and all, so reading it changes the trades.
int CopyRates(string, ENUM_TIMEFRAMES periodo, int desde, int cuantas, Arreglo<MqlRates>& destino) {
    if (PeriodSeconds(periodo) != ajustes["segundos"] || desde + cuantas > vela + 1) return -1;
    ArrayResize(destino, cuantas);
    std::copy_n(velas.begin() + (vela + 1 - desde - cuantas), cuantas, destino.datos);
    return cuantas;
}

/// The day's hours come as two sessions, with a minute's break between them.
bool SymbolInfoSessionTrade(string, ENUM_DAY_OF_WEEK dia, uint sesion, datetime& abre, datetime& cierra) {
    const long pausa = (en_segundos("abre") + en_segundos("cierra")) / 2;
    abre = sesion == 0 ? en_segundos("abre") : pausa + 60;
    cierra = sesion == 0 ? pausa : en_segundos("cierra");
    return sesion < 2 && (dia + 6) % 7 < ajustes["dias"];
}

bool OrderCalcProfit(ENUM_ORDER_TYPE tipo, string, double lotes, double apertura, double cierre, double& resultado) {
    resultado = CONTRATO * lotes * (tipo == ORDER_TYPE_BUY ? cierre - apertura : apertura - cierre);
    return true;
}

bool OrderSend(MqlTradeRequest& peticion, MqlTradeResult& respuesta) {
    respuesta.retcode = tramitar({peticion, ++tickets, hora});
    const bool hecha = respuesta.retcode == TRADE_RETCODE_DONE || respuesta.retcode == TRADE_RETCODE_PLACED;
    if (!hecha) contar("rechaza", {1.0 * respuesta.retcode});
    return hecha;
}

int main(int argc, char** argv) {
    const Asesor& asesor = *std::ranges::find(ASESORES, string(argv[1]), &Asesor::nombre);
    for (const string ajuste : std::vector(argv + 2, argv + argc)) {
        ajustes.at(ajuste.substr(0, ajuste.find('='))) = std::stod(ajuste.substr(ajuste.find('=') + 1));
    }
    velas = leer_velas();
    hora = velas[0].time;
    if (asesor.iniciar() != INIT_SUCCEEDED) return 0;

    const auto segundos = static_cast<long>(ajustes["segundos"]);
    for (; vela < std::ssize(velas); ++vela) {
        const MqlRates& v = velas[vela];
        const bool compra = ajustes["lado"] > 0;
        const std::array precios{v.open, compra ? v.low : v.high, compra ? v.high : v.low, v.close};
        const std::array retrasos{0L, segundos / 3, 2 * segundos / 3, segundos - 60};
        const datetime medianoche = v.time - v.time % 86'400, encendido = medianoche + en_segundos("enciende");
        if (vela == ajustes["ajena"]) posiciones.push_back({{.magic = 1, .symbol = _Symbol}, ++tickets, hora});
        for (int tick = 0; tick < 4; ++tick) {
            const datetime cuando = std::max(v.time + retrasos[tick], medianoche + en_segundos("abre"));
            if (ajustes["enciende"] != 0 && hora < encendido && encendido <= cuando) {
                hora = encendido;
                asesor.iniciar();
            }
            cotizar(cuando, precios[tick], tick == 0);
            if (tick == 2 && vela == ajustes["reinicio"]) asesor.iniciar();
            if (hora >= encendido) asesor.atender();
        }
    }
    comprobar_divisiones();
}
