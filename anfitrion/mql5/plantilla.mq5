//+------------------------------------------------------------------+
//| {{NOMBRE}}
//| Generado por Vardelo {{VERSION}} el {{FECHA}}
{{REGLAS}}
//|
//| Ponlo en el gráfico de su mercado, con cualquier temporalidad. Ajusta antes la hora del servidor
//| de tu bróker y pruébalo en el probador de estrategias y en una cuenta de demostración.
//+------------------------------------------------------------------+
#property copyright   "Vardelo"
#property description "Estrategia {{NOMBRE_CORTO}}"

// MetaTrader shows the comment beside an input or an option as its label.
enum ENUM_TAMANO
  {
   POR_RIESGO = 0,  // Por riesgo
   POR_CAPITAL = 2  // Por capital
  };

enum ENUM_SALIDA
  {
   SALIDA_FIJA = 0,      // Stop fijo
   SALIDA_ARRASTRE = 1,  // Stop que sigue al precio
   SALIDA_CONTRARIA = 2  // Señal contraria
  };

enum ENUM_ENTRADA
  {
   ENTRADA_MERCADO = 0,  // En la apertura
   ENTRADA_STOP = 1,     // Orden stop
   ENTRADA_LIMITE = 2    // Orden límite
  };

enum ENUM_VERANO
  {
   VERANO_NINGUNO = 0,  // No cambia la hora
   VERANO_EEUU = 1,     // Como en Estados Unidos
   VERANO_EUROPA = 2    // Como en Europa
  };

input int          DesfaseDelServidor = 2;                    // Horas del servidor sobre UTC en invierno
input ENUM_VERANO  VeranoDelServidor = VERANO_EEUU;           // Horario de verano del servidor
input string       NumeroMagico = "{{MAGIC}}";                // Número mágico
input int          Deslizamiento = 20;                        // Deslizamiento admitido (puntos)
input ENUM_TAMANO  Tamano = (ENUM_TAMANO){{MODO}};            // Tamaño de la posición
input double       Riesgo = {{RIESGO}};                       // Riesgo por operación (%)
input double       Apalancamiento = {{APAL}};                 // Apalancamiento (por riesgo, el máximo)
input double       Fraccion = {{FRACCION}};                   // Parte del capital que usa
input ENUM_ENTRADA Entrada = (ENUM_ENTRADA){{ENTRADA}};       // Entrada
input double       EntradaATR = {{ENTRADA_K}};                // Distancia de la orden (ATR)
input int          EntradaVence = {{ENTRADA_VENCE}};          // Velas que dura la orden
input ENUM_SALIDA  Salida = (ENUM_SALIDA){{SALIDA}};          // Salida
input double       StopATR = {{STOP}};                        // Stop (ATR)
input double       ObjetivoATR = {{TP}};                      // Objetivo (ATR; 0, ninguno)
input double       BreakevenATR = {{BE}};                     // Ganancia para el breakeven (ATR; 0, nunca)
input int          MaximoDeVelas = {{BARRAS}};                // Velas como máximo (0, sin límite)
input bool         HorarioRegular = {{RTH}};                  // Solo de 9:30 a 16:00 de Nueva York
input bool         CerrarConLaSesion = {{SESION}};            // Cerrar al acabar la sesión
input int          FinDeSesion = 0;                           // Hora de Nueva York en que acaba (0: 16 o 17)
input int          MinutosDeMargen = 5;                       // Minutos antes del fin en que se cierra

const int             Lado = {{LADO}};
const ENUM_TIMEFRAMES PeriodoFuente = {{TFBASE}};
const int             Duracion = {{MINTF}} * 60;
const int             Agrupacion = {{AGRUPAR}};
const int             Historia = {{HISTORIA}};
const int             SegundosEntreIntentos = 10;

{{BIBLIOTECA}}

//--- The rule

bool Senal(int i, int lado)
  {
{{SENAL}}
  }

bool Filtros(int i)
  {
{{FILTROS}}
   return true;
  }

//--- State. Each new candle says what is to be done, and every tick does what is still left of it.
//--- Nothing here needs to outlive a restart: it is worked out again from the account and the candles.

long     Magico;
datetime Arranque;        // on the server's clock
datetime VelaDecidida;
datetime AbiertaDesde;    // of the position seen at the last tick; 0 without one
datetime ProximoIntento;  // after an order has failed
bool     PorEntrar, PorSalir, PorRetirar, HistoriaRevisada;
double   StopDeseado;     // NV while the stop stays where it is
double   ATRDeLaSenal;

//--- Clock and candles

// Whether any of the seconds from t on lies within the hours that count.
bool EnHorario(datetime t, int segundos)
  {
   if(!HorarioRegular) return true;
   long segundo = (long)EnNuevaYork(t) % DIA;
   return segundo + segundos > 9 * HORA + 30 * 60 && segundo < 16 * HORA;
  }

// Whether the broker's timetable lets the symbol trade at some moment between two times of the server.
bool SeNegocia(long desde, long hasta)
  {
   datetime abre = 0, cierra = 0;
   for(long dia = desde / DIA; dia * DIA < hasta; dia++)
      for(uint k = 0; SymbolInfoSessionTrade(_Symbol, (ENUM_DAY_OF_WEEK)((dia + 4) % 7), k, abre, cierra); k++)
         if(MathMax(desde, dia * DIA + (long)abre) < MathMin(hasta, dia * DIA + (long)cierra)) return true;
   return false;
  }

// Whether the session of t has no trading left but the margin: after the close no order would go through.
bool SesionAcabada(datetime t)
  {
   if(!CerrarConLaSesion) return false;
   int fin = (FinDeSesion > 0 ? FinDeSesion : (HorarioRegular ? 16 : 17)) * HORA;
   datetime luego = TimeCurrent() + MinutosDeMargen * 60;
   long queda = (((long)EnNuevaYork(t) - fin) / DIA + 1) * DIA + fin - (long)EnNuevaYork(AUtc(luego));
   return !SeNegocia((long)luego, (long)luego + queda);
  }

// Makes the series the candles that closed before `vela`. False until the terminal has caught up with it.
bool CargarVelas(datetime vela)
  {
   // Regular hours may keep little more than a quarter of a broker's candles.
   double por_vela = (Agrupacion > 0 ? Agrupacion / HORA : 1) * (HorarioRegular ? 4 : 1);
   double deseadas = por_vela * (MathMax(Historia, MathMax(MaximoDeVelas, EntradaVence)) + 100.0);
   double disponibles = MathMin(Bars(_Symbol, PeriodoFuente), TerminalInfoInteger(TERMINAL_MAXBARS));
   int total = CopyRates(_Symbol, PeriodoFuente, 0, (int)MathMin(deseadas, disponibles), Fuente);
   if(total < 1 || AUtc(Fuente[total-1].time) < vela) return false;

   int n = 0, segundos = PeriodSeconds(PeriodoFuente);
   for(int j = 0; j < total; j++)
     {
      Fuente[j].time = AUtc(Fuente[j].time);
      if(!EnHorario(Fuente[j].time, segundos)) continue;
      Fuente[n] = Fuente[j];
      n++;
     }
   ArrayResize(Fuente, n);
   FijarBase(Duracion, vela);
   if(!HistoriaRevisada && N < Historia)
      Print("Solo hay ", N, " velas de las ", Historia, " previstas: las señales pueden diferir del backtest.");
   HistoriaRevisada = true;
   return N > 0;
  }

// The candles that have closed since t, its own included.
int VelasDesde(datetime t)
  {
   int n = 0;
   while(n < N && FinDe(INICIO[N-1-n], Duracion) > t) n++;
   return n;
  }

//--- The account. Finding a position or an order also selects it.

ulong MiPosicion()
  {
   for(int k = PositionsTotal() - 1; k >= 0; k--)
     {
      ulong ticket = PositionGetTicket(k);
      if(ticket > 0 && PositionGetString(POSITION_SYMBOL) == _Symbol && PositionGetInteger(POSITION_MAGIC) == Magico)
         return ticket;
     }
   return 0;
  }

ulong MiOrden()
  {
   for(int k = OrdersTotal() - 1; k >= 0; k--)
     {
      ulong ticket = OrderGetTicket(k);
      if(ticket > 0 && OrderGetString(ORDER_SYMBOL) == _Symbol && OrderGetInteger(ORDER_MAGIC) == Magico)
         return ticket;
     }
   return 0;
  }

// Whether an entry would net with somebody else's position.
bool SeMezclaria()
  {
   return AccountInfoInteger(ACCOUNT_MARGIN_MODE) != ACCOUNT_MARGIN_MODE_RETAIL_HEDGING && PositionSelect(_Symbol) &&
          PositionGetInteger(POSITION_MAGIC) != Magico;
  }

datetime HoraDeLaPosicion() { return AUtc((datetime)PositionGetInteger(POSITION_TIME)); }
datetime HoraDeLaOrden() { return AUtc((datetime)OrderGetInteger(ORDER_TIME_SETUP)); }
double   PrecioPara(int lado) { return SymbolInfoDouble(_Symbol, lado > 0 ? SYMBOL_ASK : SYMBOL_BID); }

ENUM_ORDER_TYPE AMercado(int lado) { return lado > 0 ? ORDER_TYPE_BUY : ORDER_TYPE_SELL; }

double Redondear(double precio)
  {
   double paso = SymbolInfoDouble(_Symbol, SYMBOL_TRADE_TICK_SIZE);
   return NormalizeDouble(paso > 0 ? MathRound(precio / paso) * paso : precio, _Digits);
  }

// Rounded down, so that neither the risk nor the leverage is exceeded; 0 when the smallest lot would.
double Lotes(double precio, double stop)
  {
   double resultado = 0;
   if(!OrderCalcProfit(AMercado(Lado), _Symbol, 1.0, precio, stop, resultado) || resultado >= 0) return 0;
   double capital = AccountInfoDouble(ACCOUNT_EQUITY) * Fraccion;
   double valor_del_lote = precio * Cociente(-resultado, MathAbs(precio - stop));
   double lotes = Cociente(capital * Apalancamiento, valor_del_lote);
   if(Tamano == POR_RIESGO) lotes = MathMin(lotes, capital * Riesgo / 100 / -resultado);
   lotes = MathMin(lotes, SymbolInfoDouble(_Symbol, SYMBOL_VOLUME_MAX));
   double paso = SymbolInfoDouble(_Symbol, SYMBOL_VOLUME_STEP);
   lotes = NormalizeDouble(MathFloor(Cociente(lotes, paso) + 1e-7) * paso, 8);
   return lotes >= SymbolInfoDouble(_Symbol, SYMBOL_VOLUME_MIN) ? lotes : 0.0;
  }

//--- Orders

void Preparar(MqlTradeRequest &orden, ENUM_TRADE_REQUEST_ACTIONS accion)
  {
   ZeroMemory(orden);
   orden.action = accion;
   orden.symbol = _Symbol;
   orden.magic = (ulong)Magico;
   orden.deviation = (ulong)Deslizamiento;
   orden.comment = StringSubstr("Vardelo {{NOMBRE_CORTO}}", 0, 25);
   orden.type_filling = ORDER_FILLING_RETURN;
   long modos = accion == TRADE_ACTION_DEAL ? SymbolInfoInteger(_Symbol, SYMBOL_FILLING_MODE) : 0;
   if((modos & SYMBOL_FILLING_IOC) != 0) orden.type_filling = ORDER_FILLING_IOC;
   if((modos & SYMBOL_FILLING_FOK) != 0) orden.type_filling = ORDER_FILLING_FOK;
  }

// Gives the server's code. A failure is logged, and holds every order back for a moment.
uint Enviar(MqlTradeRequest &orden, string para)
  {
   MqlTradeResult respuesta;
   ZeroMemory(respuesta);
   bool enviada = OrderSend(orden, respuesta);
   uint codigo = respuesta.retcode;
   if(enviada && (codigo == TRADE_RETCODE_DONE || codigo == TRADE_RETCODE_DONE_PARTIAL || codigo == TRADE_RETCODE_PLACED))
      return codigo;
   Print("No se pudo ", para, ": código ", codigo, " (", respuesta.comment, "), error ", GetLastError());
   ProximoIntento = TimeCurrent() + SegundosEntreIntentos;
   return codigo;
  }

// Refusals that pass and that surely left nothing open. After a time-out, trying again could enter twice.
bool EsPasajero(uint codigo)
  {
   return codigo == TRADE_RETCODE_REQUOTE || codigo == TRADE_RETCODE_PRICE_CHANGED || codigo == TRADE_RETCODE_PRICE_OFF ||
          codigo == TRADE_RETCODE_MARKET_CLOSED || codigo == TRADE_RETCODE_TOO_MANY_REQUESTS;
  }

// A stop order waits beyond the signal candle's extreme, a limit order short of its close.
// When the price is there already, the entry is at market.
void PrepararEntrada(MqlTradeRequest &orden)
  {
   double distancia = Lado * EntradaATR * ATRDeLaSenal, precio = PrecioPara(Lado);
   double nivel = Redondear(Entrada == ENTRADA_STOP ? Punta(N - 1, Lado) + distancia : C[N-1] - distancia);
   bool stop = Entrada == ENTRADA_STOP && Supera(nivel, precio, Lado);
   bool limite = Entrada == ENTRADA_LIMITE && Supera(precio, nivel, Lado);
   Preparar(orden, (stop || limite) ? TRADE_ACTION_PENDING : TRADE_ACTION_DEAL);
   orden.price = (stop || limite) ? nivel : precio;
   orden.type = AMercado(Lado);
   if(stop) orden.type = Lado > 0 ? ORDER_TYPE_BUY_STOP : ORDER_TYPE_SELL_STOP;
   if(limite) orden.type = Lado > 0 ? ORDER_TYPE_BUY_LIMIT : ORDER_TYPE_SELL_LIMIT;
   orden.sl = Redondear(orden.price - Lado * StopATR * ATRDeLaSenal);
   if(ObjetivoATR > 0) orden.tp = MathMax(Redondear(orden.price + Lado * ObjetivoATR * ATRDeLaSenal), 0.0);
   orden.volume = orden.sl > 0 ? Lotes(orden.price, orden.sl) : 0.0;
  }

void Entrar()
  {
   PorEntrar = false;
   MqlTradeRequest orden;
   PrepararEntrada(orden);
   if(SeMezclaria())
      Print("Señal omitida: en esta cuenta se mezclaría con otra posición de ", _Symbol, ".");
   else if(orden.volume <= 0)
      Print("Señal omitida: con este capital y este stop no se llega al lote mínimo.");
   else
      PorEntrar = EsPasajero(Enviar(orden, "entrar"));
  }

void Salir(ulong posicion)
  {
   MqlTradeRequest orden;
   Preparar(orden, TRADE_ACTION_DEAL);
   orden.position = posicion;
   orden.type = AMercado(-Lado);
   orden.price = PrecioPara(-Lado);
   orden.volume = PositionGetDouble(POSITION_VOLUME);
   Enviar(orden, "cerrar la posición");
  }

void Retirar(ulong pendiente)
  {
   MqlTradeRequest orden;
   Preparar(orden, TRADE_ACTION_REMOVE);
   orden.order = pendiente;
   Enviar(orden, "retirar la orden");
  }

// Only ever in the trade's favour, and once the price is as far from it as the broker demands.
void MoverStop(ulong posicion)
  {
   double actual = PositionGetDouble(POSITION_SL);
   if(actual > 0 && Lado * (StopDeseado - actual) < _Point / 2) return;
   if(Lado * (PrecioPara(-Lado) - StopDeseado) < (double)SymbolInfoInteger(_Symbol, SYMBOL_TRADE_STOPS_LEVEL) * _Point) return;
   MqlTradeRequest orden;
   Preparar(orden, TRADE_ACTION_SLTP);
   orden.position = posicion;
   orden.sl = StopDeseado;
   orden.tp = PositionGetDouble(POSITION_TP);
   Enviar(orden, "mover el stop");
  }

//--- Deciding, once a candle

// Trailing stop and breakeven go by the best close of the trade, in the ATR of the candle before it.
double StopTras(int velas, double apertura, double atr)
  {
   double mejor = Lado > 0 ? MaxV(C, N - 1, velas) : MinV(C, N - 1, velas);
   double stop = Salida == SALIDA_ARRASTRE ? mejor - Lado * StopATR * atr : NV;
   bool a_salvo = BreakevenATR > 0 && Lado * (mejor - apertura) >= BreakevenATR * atr;
   if(a_salvo && (!ok(stop) || Supera(apertura, stop, Lado))) stop = apertura;
   return ok(stop) ? Redondear(stop) : NV;
  }

void Decidir()
  {
   int i = N - 1;
   double atr[];
   ATR(14, atr);
   int velas = AbiertaDesde > 0 ? VelasDesde(AbiertaDesde) : 0;
   if(velas > 0)
     {
      if(MaximoDeVelas > 0 && velas >= MaximoDeVelas) PorSalir = true;
      if(Salida == SALIDA_CONTRARIA && Senal(i, -Lado)) PorSalir = true;
      if(velas <= i && ok(atr[i-velas]) && MiPosicion() > 0)
         StopDeseado = StopTras(velas, PositionGetDouble(POSITION_PRICE_OPEN), atr[i-velas]);
     }
   if(MiOrden() > 0 && VelasDesde(HoraDeLaOrden()) >= MathMax(EntradaVence, 1)) PorRetirar = true;

   // The open has gone by if this candle was trading before the Expert Advisor started.
   bool a_tiempo = !SeNegocia((long)EnServidor(VelaDecidida), (long)Arranque);
   bool libre = (AbiertaDesde == 0 || PorSalir) && (MiOrden() == 0 || PorRetirar);
   ATRDeLaSenal = atr[i];
   PorEntrar = a_tiempo && libre && Mayor(atr[i], 0) && Senal(i, Lado) && Filtros(i);
  }

//--- Acting, at every tick

bool PuedeEnviar() { return TimeCurrent() >= ProximoIntento; }

void AtenderOrden()
  {
   ulong pendiente = MiOrden();
   if(pendiente > 0 && PuedeEnviar() && (PorRetirar || SeMezclaria() || SesionAcabada(HoraDeLaOrden()))) Retirar(pendiente);
   if(MiOrden() == 0) PorRetirar = false;
  }

void AtenderPosicion()
  {
   ulong posicion = MiPosicion();
   if(posicion > 0)
     {
      if(!PorSalir) PorEntrar = false; // an order was filled before it could be withdrawn
      if(SesionAcabada(HoraDeLaPosicion())) PorSalir = true;
      if(ok(StopDeseado) && !Supera(PrecioPara(-Lado), StopDeseado, Lado)) PorSalir = true;
      if(PuedeEnviar() && PorSalir) Salir(posicion);
      else if(PuedeEnviar() && ok(StopDeseado)) MoverStop(posicion);
     }
   if(MiPosicion() > 0) return;
   PorSalir = false;
   StopDeseado = NV;
  }

void OnTick()
  {
   datetime ahora = AUtc(TimeCurrent()), vela = InicioDe(ahora, Duracion);
   // A position that this very tick has stopped still counts: it was open when the candle closed.
   if(MiPosicion() > 0) AbiertaDesde = HoraDeLaPosicion();
   if(vela > VelaDecidida)
     {
      PorEntrar = false;
      if(EnHorario(ahora, 1) && CargarVelas(vela))
        {
         VelaDecidida = vela;
         Decidir();
        }
     }
   AtenderOrden();
   AtenderPosicion();
   if(PorEntrar && PuedeEnviar() && !SesionAcabada(ahora) && MiPosicion() == 0 && MiOrden() == 0) Entrar();
   AbiertaDesde = 0;
   if(MiPosicion() > 0) AbiertaDesde = HoraDeLaPosicion();
  }

int OnInit()
  {
   // The number is a text so that one too long for 64 bits is refused, not wrapped into another's.
   Magico = StringToInteger(NumeroMagico);
   if(Magico <= 0 || IntegerToString(Magico) != NumeroMagico)
     {
      Alert("El número mágico debe ser un entero positivo de hasta 18 cifras: cámbialo en los parámetros.");
      return INIT_PARAMETERS_INCORRECT;
     }
   if(StopATR <= 0)
     {
      Alert("El stop debe ser mayor que 0.");
      return INIT_PARAMETERS_INCORRECT;
     }
   Arranque = TimeTradeServer();
   // The strategy tester does not know the true time.
   if(MQLInfoInteger(MQL_TESTER) == 0 && MathAbs((double)((long)AUtc(Arranque) - (long)TimeGMT())) > HORA / 2)
      Alert("La hora del servidor no cuadra con los parámetros: revisa su desfase y su horario de verano.");

   VelaDecidida = 0; AbiertaDesde = 0; ProximoIntento = 0;
   PorEntrar = false; PorSalir = false; PorRetirar = false; HistoriaRevisada = false;
   StopDeseado = NV;
   return INIT_SUCCEEDED;
  }
