// The part of the terminal that the template talks to. Each kind of property is a type of its own,
// so asking the wrong function for one does not compile.
#pragma once

#include <iostream>

#include "lenguaje.hpp"

// clang-format off
enum ENUM_TIMEFRAMES { PERIOD_M1 = 1, PERIOD_M5 = 5, PERIOD_M10 = 10, PERIOD_M15 = 15, PERIOD_M30 = 30, PERIOD_H1 = 60 };
// Counts from Sunday as 0, the same as tm_wday, so the day_of_week that TimeToStruct fills can be
// cast to this type without a shift: Wednesday is 3 in both.
enum ENUM_DAY_OF_WEEK { SUNDAY, MONDAY, TUESDAY, WEDNESDAY, THURSDAY, FRIDAY, SATURDAY };
enum ENUM_TRADE_REQUEST_ACTIONS { TRADE_ACTION_DEAL = 1, TRADE_ACTION_PENDING, TRADE_ACTION_SLTP, TRADE_ACTION_REMOVE };
// Buy and sell kinds alternate, so even values buy and odd ones sell: ORDER_TYPE_BUY_LIMIT is 2
// and ORDER_TYPE_SELL_STOP is 5. A new kind has to keep that pairing if code relies on it.
enum ENUM_ORDER_TYPE { ORDER_TYPE_BUY, ORDER_TYPE_SELL, ORDER_TYPE_BUY_LIMIT, ORDER_TYPE_SELL_LIMIT,
                       ORDER_TYPE_BUY_STOP, ORDER_TYPE_SELL_STOP };
enum ENUM_ORDER_TYPE_FILLING { ORDER_FILLING_FOK, ORDER_FILLING_IOC, ORDER_FILLING_RETURN };
// POSITION_MAGIC, POSITION_VOLUME and POSITION_SYMBOL are all 0, so the value alone cannot tell
// them apart. Only the enum type does, and C++ does not convert one enum to another by itself.
enum ENUM_POSITION_PROPERTY_INTEGER { POSITION_MAGIC, POSITION_TIME };
enum ENUM_POSITION_PROPERTY_DOUBLE { POSITION_VOLUME, POSITION_PRICE_OPEN, POSITION_SL, POSITION_TP };
enum ENUM_POSITION_PROPERTY_STRING { POSITION_SYMBOL };
enum ENUM_ORDER_PROPERTY_INTEGER { ORDER_MAGIC, ORDER_TIME_SETUP };
enum ENUM_ORDER_PROPERTY_STRING { ORDER_SYMBOL };
enum ENUM_SYMBOL_INFO_DOUBLE { SYMBOL_ASK, SYMBOL_BID, SYMBOL_TRADE_TICK_SIZE, SYMBOL_VOLUME_MIN, SYMBOL_VOLUME_MAX,
                               SYMBOL_VOLUME_STEP };
enum ENUM_SYMBOL_INFO_INTEGER { SYMBOL_FILLING_MODE, SYMBOL_TRADE_STOPS_LEVEL };
enum ENUM_ACCOUNT_INFO_DOUBLE { ACCOUNT_EQUITY };
enum ENUM_ACCOUNT_INFO_INTEGER { ACCOUNT_MARGIN_MODE };
enum ENUM_TERMINAL_INFO_INTEGER { TERMINAL_MAXBARS };
enum ENUM_MQL_INFO_INTEGER { MQL_TESTER };

constexpr int INIT_SUCCEEDED = 0, INIT_PARAMETERS_INCORRECT = 32767;
// Bits of the mask that SYMBOL_FILLING_MODE gives, to be tested with &: a symbol that takes both
// gives 3. They are not the ORDER_FILLING values, where FOK is 0 and IOC is 1.
constexpr int SYMBOL_FILLING_FOK = 1, SYMBOL_FILLING_IOC = 2;
constexpr int ACCOUNT_MARGIN_MODE_RETAIL_NETTING = 0, ACCOUNT_MARGIN_MODE_RETAIL_HEDGING = 2;
constexpr uint TRADE_RETCODE_REQUOTE = 10004, TRADE_RETCODE_PLACED = 10008, TRADE_RETCODE_DONE = 10009,
               TRADE_RETCODE_DONE_PARTIAL = 10010, TRADE_RETCODE_INVALID = 10013, TRADE_RETCODE_INVALID_VOLUME = 10014,
               TRADE_RETCODE_INVALID_PRICE = 10015, TRADE_RETCODE_INVALID_STOPS = 10016,
               TRADE_RETCODE_MARKET_CLOSED = 10018, TRADE_RETCODE_PRICE_CHANGED = 10020,
               TRADE_RETCODE_PRICE_OFF = 10021, TRADE_RETCODE_TOO_MANY_REQUESTS = 10024,
               TRADE_RETCODE_NO_CHANGES = 10025, TRADE_RETCODE_INVALID_FILL = 10030;
// clang-format on

struct MqlTradeRequest {
    ENUM_TRADE_REQUEST_ACTIONS action;
    ulong magic, order, position, deviation;
    string symbol, comment;
    double volume, price, sl, tp;
    ENUM_ORDER_TYPE type;
    ENUM_ORDER_TYPE_FILLING type_filling;
};

struct MqlTradeResult {
    uint retcode;
    string comment;
};

const string _Symbol = "PRUEBA";
// Has to agree with _Point, which is one unit of the last decimal: 5 decimals, 0.00001. Change
// both together.
constexpr int _Digits = 5;
constexpr double _Point = 1e-5;

// From here on these are only declarations, and the return type at the start of a line holds for
// each function on it. The program that includes this header has to define the ones it uses, or it
// will not link.
datetime TimeCurrent(), TimeTradeServer(), TimeGMT();
int TerminalInfoInteger(ENUM_TERMINAL_INFO_INTEGER), MQLInfoInteger(ENUM_MQL_INFO_INTEGER), GetLastError();
int PeriodSeconds(ENUM_TIMEFRAMES), Bars(string, ENUM_TIMEFRAMES);
// The array goes by reference because Arreglo cannot be copied; the candles come back in it.
int CopyRates(string, ENUM_TIMEFRAMES, int desde, int cuantas, Arreglo<MqlRates>&);
double SymbolInfoDouble(string, ENUM_SYMBOL_INFO_DOUBLE), AccountInfoDouble(ENUM_ACCOUNT_INFO_DOUBLE);
long SymbolInfoInteger(string, ENUM_SYMBOL_INFO_INTEGER), AccountInfoInteger(ENUM_ACCOUNT_INFO_INTEGER);
bool SymbolInfoSessionTrade(string, ENUM_DAY_OF_WEEK, uint sesion, datetime& abre, datetime& cierra);
int PositionsTotal(), OrdersTotal();
ulong PositionGetTicket(int), OrderGetTicket(int);
bool PositionSelect(string);
long PositionGetInteger(ENUM_POSITION_PROPERTY_INTEGER), OrderGetInteger(ENUM_ORDER_PROPERTY_INTEGER);
double PositionGetDouble(ENUM_POSITION_PROPERTY_DOUBLE);
string PositionGetString(ENUM_POSITION_PROPERTY_STRING), OrderGetString(ENUM_ORDER_PROPERTY_STRING);
bool OrderCalcProfit(ENUM_ORDER_TYPE, string, double lotes, double apertura, double cierre, double& resultado);
bool OrderSend(MqlTradeRequest&, MqlTradeResult&);
double NormalizeDouble(double, int decimales);
long StringToInteger(string);
string IntegerToString(long), StringSubstr(string, int desde, int largo);

template <class T>
void ZeroMemory(T& valor) {
    // Assigns a fresh value instead of clearing bytes, which would wreck the strings inside a
    // request. Numbers become 0 and strings empty; a cleared action is 0, which is none of the
    // named actions, so it has to be set afterwards.
    valor = T{};
}

// Writes the parts with nothing between them, so Print("n=", 3) gives "n=3". It goes to standard
// error, which leaves standard output free for results.
template <class... Partes>
void Print(const Partes&... partes) {
    ((std::cerr << partes), ...) << '\n';
}

template <class... Partes>
void Alert(const Partes&... partes) {
    Print(partes...);
}
