// Drag this script onto an M1, M5, H1 or D1 chart: it writes the chart's closed candles, on the
// trade server's clock, into MQL5\Files\Vardelo. Beside them it leaves the "_ref_" files from which
// the import works out that clock.
//
// The file is kept in ASCII, so that MetaEditor reads it alike on every system.
#property description "Exporta las velas de este mercado para importarlas en Vardelo."
#property version     "1.00"

#define CARPETA             "Vardelo\\"
#define LATIN_1             28591
#define VELAS_DE_REFERENCIA 20000  // more than two years of hours
#define INTENTOS            20
#define PAUSA_MS            500

// The markets that the import can compare with Binance.
const string REFERENCIAS[] = {"EURUSD", "XAUUSD", "BTCUSD"};

// `texto` with a space in the place of each of the characters of `prohibidos`.
string Sin(string texto, const string prohibidos) {
    for (int i = 0; i < StringLen(prohibidos); i++) StringReplace(texto, StringSubstr(prohibidos, i, 1), " ");
    return texto;
}

// An "=" or a line break inside a value would cut it short.
string Par(const string clave, const string valor) {
    return " " + clave + "=" + Sin(valor, "=\r\n");
}

// "H1" for PERIOD_H1.
string Codigo(const ENUM_TIMEFRAMES periodo) {
    return StringSubstr(EnumToString(periodo), StringLen("PERIOD_"));
}

string Cabecera(const string simbolo, const ENUM_TIMEFRAMES periodo) {
    return "#VD1" + Par("tf", Codigo(periodo)) + Par("simbolo", simbolo) +
           Par("servidor", AccountInfoString(ACCOUNT_SERVER)) +
           Par("descripcion", SymbolInfoString(simbolo, SYMBOL_DESCRIPTION)) +
           Par("ruta", SymbolInfoString(simbolo, SYMBOL_PATH));
}

string Fila(const MqlRates &vela, const int decimales) {
    return IntegerToString((long)vela.time) + "," + DoubleToString(vela.open, decimales) + "," +
           DoubleToString(vela.high, decimales) + "," + DoubleToString(vela.low, decimales) + "," +
           DoubleToString(vela.close, decimales) + "," + IntegerToString(vela.tick_volume);
}

// The newest candle is still forming, and is left out. The terminal may need a while to fetch the rest.
int CopiarVelas(const string simbolo, const ENUM_TIMEFRAMES periodo, const int maximo, MqlRates &velas[]) {
    int cuantas = 0;
    for (int intento = 0; intento < INTENTOS && !IsStopped(); intento++) {
        cuantas = CopyRates(simbolo, periodo, 1, maximo, velas);
        if (cuantas > 0 && SeriesInfoInteger(simbolo, periodo, SERIES_SYNCHRONIZED) != 0) break;
        Sleep(PAUSA_MS);
    }
    return cuantas;
}

bool EscribirLinea(const int archivo, const string linea) {
    return FileWriteString(archivo, linea + "\r\n") > 0;
}

// Gives the number of candles written, 0 on failure. The file gets its name only once it is whole.
int Exportar(const string prefijo, const string simbolo, const ENUM_TIMEFRAMES periodo, const int maximo) {
    MqlRates velas[];
    const int cuantas = CopiarVelas(simbolo, periodo, maximo, velas);
    if (cuantas <= 0) return 0;

    const string nombre = prefijo + simbolo + "_" + Codigo(periodo) + "_" + AccountInfoString(ACCOUNT_SERVER);
    const string ruta = CARPETA + Sin(nombre, "\\/:*?\"<>|") + ".csv";
    const string temporal = ruta + ".tmp";
    const int archivo = FileOpen(temporal, FILE_WRITE | FILE_TXT | FILE_ANSI, ',', LATIN_1);
    if (archivo == INVALID_HANDLE) return 0;

    const int decimales = (int)SymbolInfoInteger(simbolo, SYMBOL_DIGITS);
    bool bien = EscribirLinea(archivo, Cabecera(simbolo, periodo)) &&
                EscribirLinea(archivo, "time,open,high,low,close,volume");
    for (int i = 0; bien && i < cuantas; i++) bien = !IsStopped() && EscribirLinea(archivo, Fila(velas[i], decimales));
    FileClose(archivo);
    if (bien && FileMove(temporal, 0, ruta, FILE_REWRITE)) return cuantas;
    FileDelete(temporal);
    return 0;
}

// Brokers decorate their symbols ("EURUSD.a", "EURUSDm"): the first one that has candles will do.
void ExportarReferencia(const string mercado) {
    for (int i = 0; i < SymbolsTotal(false) && !IsStopped(); i++) {
        const string simbolo = SymbolName(i, false);
        string mayusculas = simbolo;
        StringToUpper(mayusculas);
        if (StringFind(mayusculas, mercado) < 0 || SymbolInfoInteger(simbolo, SYMBOL_CUSTOM) != 0) continue;
        if (Exportar("_ref_", simbolo, PERIOD_H1, VELAS_DE_REFERENCIA) > 0) return;
    }
}

void OnStart() {
    const ENUM_TIMEFRAMES periodo = Period();
    if (periodo != PERIOD_M1 && periodo != PERIOD_M5 && periodo != PERIOD_H1 && periodo != PERIOD_D1) {
        Alert("Vardelo: usa el script en M1, M5, H1 o D1.");
        return;
    }
    const int cuantas = Exportar("", Symbol(), periodo, (int)TerminalInfoInteger(TERMINAL_MAXBARS));
    if (cuantas == 0) {
        Alert("Vardelo: no se han podido exportar las velas de ", Symbol(), " (error ", GetLastError(), ").");
        return;
    }
    for (int i = 0; i < ArraySize(REFERENCIAS); i++) ExportarReferencia(REFERENCIAS[i]);
    Alert("Vardelo: ", cuantas, " velas de ", Symbol(), " listas para importar.");
}
