//+------------------------------------------------------------------+
//| Vardelo's library: candles, calendar, indicators and patterns.
//|
//| Series run from the oldest candle and hold closed candles only. The value at a candle depends on
//| that candle and earlier ones, and is NV while there is too little history. A length below 1
//| counts as 1. Indicators and patterns give what TA-Lib gives, except where a comment says not.
//+------------------------------------------------------------------+

//--- Calendar. Times are UTC unless named otherwise. The server's clock is set in the template's inputs.

const int HORA = 3600;
const int DIA = 86400;

// Whether that hour of this year's first Sunday on or after that date has come.
bool DesdeElDomingo(datetime t, int mes, int dia, int hora)
  {
   MqlDateTime fecha;
   TimeToStruct(t, fecha);
   if(fecha.mon != mes) return fecha.mon > mes;
   if(fecha.day_of_week == 0 && fecha.hour < hora) return fecha.day - 7 >= dia;
   return fecha.day - fecha.day_of_week >= dia;
  }

bool VeranoEnEuropa(datetime t) { return DesdeElDomingo(t, 3, 25, 1) && !DesdeElDomingo(t, 10, 25, 1); }

bool VeranoEnNuevaYork(datetime t)
  {
   if(t < 1167609600) // before 2007
      return DesdeElDomingo(t, 4, 1, 7) && !DesdeElDomingo(t, 10, 25, 6);
   return DesdeElDomingo(t, 3, 8, 7) && !DesdeElDomingo(t, 11, 1, 6);
  }

datetime EnNuevaYork(datetime t) { return t - (VeranoEnNuevaYork(t) ? 4 : 5) * HORA; }

// The seconds by which the server's clock is ahead at t.
int Adelanto(datetime t)
  {
   bool verano = (VeranoDelServidor == VERANO_EEUU && VeranoEnNuevaYork(t)) ||
                 (VeranoDelServidor == VERANO_EUROPA && VeranoEnEuropa(t));
   return (DesfaseDelServidor + (verano ? 1 : 0)) * HORA;
  }

datetime EnServidor(datetime t) { return t + Adelanto(t); }
datetime AUtc(datetime del_servidor) { return del_servidor - Adelanto(del_servidor - (DesfaseDelServidor + 1) * HORA); }

// The start of the candle of that many seconds in which t falls. Days are the server's, as in its own D1.
datetime InicioDe(datetime t, int segundos)
  {
   if(segundos == DIA) return AUtc((datetime)((long)EnServidor(t) / DIA * DIA));
   return (datetime)((long)t / segundos * segundos);
  }

// When the clock changes, a day has 23 or 25 hours.
datetime FinDe(datetime inicio, int segundos) { return InicioDe(inicio + segundos * 3 / 2, segundos); }

//--- Candles

MqlRates Fuente[];            // what the series are built from, oldest first
int      N = 0;
double   O[], H[], L[], C[], V[];
datetime INICIO[];
int      NYMIN[], NYDOW[], NYMES[]; // minute of the day, weekday (Monday is 0) and month (January is 1)
int      JORNADA[];           // numbers the trading days, which change at 17:00 in New York
int      SegundosBase = 0;
datetime FinDeLaBase = 0;

void ReservarVelas(int n)
  {
   ArrayResize(O, n); ArrayResize(H, n); ArrayResize(L, n); ArrayResize(C, n); ArrayResize(V, n);
   ArrayResize(INICIO, n); ArrayResize(JORNADA, n);
   ArrayResize(NYMIN, n); ArrayResize(NYDOW, n); ArrayResize(NYMES, n);
  }

// A daily candle takes the server's date. Any other belongs to the trading day of its first source
// candle, since the week's first may start before the market opens.
void Fechar(int i, int segundos, datetime primera)
  {
   datetime ny = EnNuevaYork(INICIO[i]), dia = segundos == DIA ? EnServidor(primera) : ny;
   MqlDateTime fecha;
   TimeToStruct(dia, fecha);
   NYMIN[i] = (int)((long)ny % DIA / 60);
   NYDOW[i] = (fecha.day_of_week + 6) % 7;
   NYMES[i] = fecha.mon;
   JORNADA[i] = (int)((long)(segundos == DIA ? dia : EnNuevaYork(primera) + 7 * HORA) / DIA);
  }

// Joins the source into candles of that many seconds, as far as they have closed by `fin`.
// Volume is tick volume, the only kind that every broker gives.
void Agrupar(int segundos, datetime fin)
  {
   int total = ArraySize(Fuente);
   ReservarVelas(total);
   N = 0;
   datetime cierre = 0;
   for(int j = 0; j < total; j++)
     {
      if(Fuente[j].time >= cierre)
        {
         INICIO[N] = InicioDe(Fuente[j].time, segundos);
         cierre = FinDe(INICIO[N], segundos);
         if(cierre > fin) break;
         O[N] = Fuente[j].open; H[N] = Fuente[j].high; L[N] = Fuente[j].low; V[N] = 0;
         Fechar(N, segundos, Fuente[j].time);
         N++;
        }
      H[N-1] = MathMax(H[N-1], Fuente[j].high);
      L[N-1] = MathMin(L[N-1], Fuente[j].low);
      C[N-1] = Fuente[j].close;
      V[N-1] += (double)Fuente[j].tick_volume;
     }
   ReservarVelas(N);
  }

void RestaurarBase() { Agrupar(SegundosBase, FinDeLaBase); }

// Makes the series the strategy's own candles.
void FijarBase(int segundos, datetime fin)
  {
   SegundosBase = segundos;
   FinDeLaBase = fin;
   RestaurarBase();
  }

// Makes them those of another timeframe. Gives the last that closed no later than candle ib, or -1.
int PrepararSup(int segundos, int ib)
  {
   Agrupar(segundos, FinDe(INICIO[ib], SegundosBase));
   return N - 1;
  }

//--- Series

const double NV = DBL_MAX;

bool ok(double x) { return MathAbs(x) < NV; }
bool Mayor(double x, double y) { return ok(x) && ok(y) && x > y; }
bool Menor(double x, double y) { return Mayor(y, x); }

// Dividing by zero would stop the Expert Advisor.
double Cociente(double a, double b) { return b == 0 ? 0.0 : a / b; }

void Dim(double &x[])
  {
   ArrayResize(x, N);
   ArrayInitialize(x, NV);
  }

// Where a series starts to have values; N when it has none.
int Primero(const double &x[])
  {
   int j = 0;
   while(j < N && !ok(x[j])) j++;
   return j;
  }

// Whether the n values that end at j are all there.
bool Completa(const double &x[], int j, int n) { return j >= 0 && j >= n - 1 && ok(x[j - MathMax(n, 1) + 1]); }

// Without enough candles the highest is NV and the lowest -NV, so no price reaches either.
double MaxV(const double &x[], int j, int n)
  {
   if(!Completa(x, j, n)) return NV;
   double m = x[j];
   for(int k = 1; k < n; k++) m = MathMax(m, x[j-k]);
   return m;
  }

double MinV(const double &x[], int j, int n)
  {
   if(!Completa(x, j, n)) return -NV;
   double m = x[j];
   for(int k = 1; k < n; k++) m = MathMin(m, x[j-k]);
   return m;
  }

double MaxPrevio(const double &x[], int i, int n) { return MaxV(x, i - 1, n); }
double MinPrevio(const double &x[], int i, int n) { return MinV(x, i - 1, n); }

double Suma(const double &x[], int j, int n)
  {
   double s = 0;
   for(int k = 0; k < n; k++) s += x[j-k];
   return s;
  }

double Mediana(const double &x[], int j, int n)
  {
   if(!Completa(x, j, n)) return NV;
   double v[];
   ArrayResize(v, n);
   for(int k = 0; k < n; k++) v[k] = x[j-k];
   ArraySort(v);
   return (v[(n - 1) / 2] + v[n / 2]) / 2;
  }

void Restar(const double &a[], const double &b[], double &r[])
  {
   Dim(r);
   for(int j = 0; j < N; j++) if(ok(a[j]) && ok(b[j])) r[j] = a[j] - b[j];
  }

void PorK(const double &a[], double k, double &r[])
  {
   Dim(r);
   for(int j = 0; j < N; j++) if(ok(a[j])) r[j] = a[j] * k;
  }

bool Rebasa(double a0, double b0, double a1, double b1) { return ok(a0) && ok(b0) && a0 <= b0 && Mayor(a1, b1); }
bool Cruza(const double &a[], const double &b[], int i) { return i >= 1 && Rebasa(a[i-1], b[i-1], a[i], b[i]); }
bool SubeSobre(const double &x[], double nivel, int i) { return i >= 1 && Rebasa(x[i-1], nivel, x[i], nivel); }
bool BajaBajo(const double &x[], double nivel, int i) { return i >= 1 && Rebasa(nivel, x[i-1], nivel, x[i]); }

bool CruzaNivel(const double &x[], double nivel, int i, bool arriba)
  {
   return arriba ? SubeSobre(x, nivel, i) : BajaBajo(x, nivel, i);
  }

//--- Averages

void SMA(const double &x[], int n, double &r[])
  {
   n = MathMax(n, 1);
   Dim(r);
   double s = 0;
   for(int j = Primero(x); j < N; j++)
     {
      s += x[j];
      if(!Completa(x, j, n)) continue;
      r[j] = s / n;
      s -= x[j-n+1];
     }
  }

// Starts as the mean of the first n values, then moves 1/inercia of the way to each new one.
void Suavizar(const double &x[], int n, double inercia, double &r[])
  {
   n = MathMax(n, 1);
   Dim(r);
   int desde = Primero(x);
   if(n > N - desde) return;
   double peso = 1 / MathMax(inercia, 1.0);
   r[desde+n-1] = Suma(x, desde + n - 1, n) / n;
   for(int j = desde + n; j < N; j++) r[j] = r[j-1] + peso * (x[j] - r[j-1]);
  }

void EMA(const double &x[], int n, double &r[]) { Suavizar(x, n, (n + 1.0) / 2, r); }
void Wilder(const double &x[], int n, double &r[]) { Suavizar(x, n, n, r); }

void WMA(const double &x[], int n, double &r[])
  {
   n = MathMax(n, 1);
   Dim(r);
   for(int j = 0; j < N; j++)
     {
      if(!Completa(x, j, n)) continue;
      double s = 0;
      for(int k = 0; k < n; k++) s += (n - k) * x[j-k];
      r[j] = s / (n * (n + 1.0) / 2);
     }
  }

// Kaufman's average, between the speeds of an EMA of 30 and one of 2.
void KAMA(const double &x[], int n, double &r[])
  {
   n = MathMax(n, 1);
   Dim(r);
   for(int j = n; j < N; j++)
     {
      if(!ok(x[j-n])) continue;
      double camino = 0;
      for(int k = 0; k < n; k++) camino += MathAbs(x[j-k] - x[j-k-1]);
      double eficiencia = camino == 0 ? 1.0 : MathAbs(x[j] - x[j-n]) / camino;
      double raiz = 2.0 / 31 + eficiencia * (2.0 / 3 - 2.0 / 31);
      double antes = ok(r[j-1]) ? r[j-1] : x[j-1];
      r[j] = antes + raiz * raiz * (x[j] - antes);
     }
  }

//--- Volatility and trend

double Tipico(int j) { return (H[j] + L[j] + C[j]) / 3; }
double RangoReal(int j) { return MathMax(H[j], C[j-1]) - MathMin(L[j], C[j-1]); }

void ATR(int n, double &r[])
  {
   double rango[];
   Dim(rango);
   for(int j = 1; j < N; j++) rango[j] = RangoReal(j);
   Wilder(rango, n, r);
  }

void BBANDS(const double &x[], int n, double ancho, double &alta[], double &media[], double &baja[])
  {
   n = MathMax(n, 1);
   SMA(x, n, media); Dim(alta); Dim(baja);
   for(int j = Primero(media); j < N; j++)
     {
      double cuadrados = 0;
      for(int k = 0; k < n; k++) cuadrados += (x[j-k] - media[j]) * (x[j-k] - media[j]);
      double banda = ancho * MathSqrt(cuadrados / n);
      alta[j] = media[j] + banda;
      baja[j] = media[j] - banda;
     }
  }

// The slope of the least-squares line through the last n values.
void PENDIENTE(const double &x[], int n, double &r[])
  {
   n = MathMax(n, 1);
   Dim(r);
   for(int j = 0; j < N; j++)
     {
      if(!Completa(x, j, n)) continue;
      double s = 0;
      for(int k = 0; k < n; k++) s += ((n - 1) / 2.0 - k) * (x[j-k] - x[j]);
      r[j] = Cociente(12 * s, n * ((double)n * n - 1));
     }
  }

void DMI(int n, double &mas[], double &menos[])
  {
   double sube[], baja[], rango[], s[], b[], r[];
   Dim(sube); Dim(baja); Dim(rango); Dim(mas); Dim(menos);
   for(int j = 0; j < N; j++)
     {
      double arriba = j == 0 ? 0.0 : H[j] - H[j-1], abajo = j == 0 ? 0.0 : L[j-1] - L[j];
      sube[j] = arriba > MathMax(abajo, 0.0) ? arriba : 0.0;
      baja[j] = abajo > MathMax(arriba, 0.0) ? abajo : 0.0;
      rango[j] = j == 0 ? 0.0 : RangoReal(j);
     }
   Wilder(sube, n, s); Wilder(baja, n, b); Wilder(rango, n, r);
   for(int j = MathMax(n, 1); j < N; j++)
     {
      mas[j] = 100 * Cociente(s[j], r[j]);
      menos[j] = 100 * Cociente(b[j], r[j]);
     }
  }

void ADX(int n, double &r[])
  {
   double mas[], menos[], dx[];
   DMI(n, mas, menos); Dim(dx);
   for(int j = Primero(mas); j < N; j++) dx[j] = 100 * Cociente(MathAbs(mas[j] - menos[j]), mas[j] + menos[j]);
   Wilder(dx, n, r);
  }

void AROON(int n, double &abajo[], double &arriba[])
  {
   n = MathMax(n, 1);
   Dim(abajo); Dim(arriba);
   for(int j = n; j < N; j++)
     {
      int al_maximo = 0, al_minimo = 0;
      for(int k = 1; k <= n; k++)
        {
         if(H[j-k] > H[j-al_maximo]) al_maximo = k;
         if(L[j-k] < L[j-al_minimo]) al_minimo = k;
        }
      arriba[j] = 100.0 * (n - al_maximo) / n;
      abajo[j] = 100.0 * (n - al_minimo) / n;
     }
  }

// A level kept out of candles a and b: below them in a rise, above them in a fall.
double FueraDe(double nivel, int a, int b, bool sube)
  {
   return sube ? MathMin(nivel, MathMin(L[a], L[b])) : MathMax(nivel, MathMax(H[a], H[b]));
  }

void SAR(double paso, double maximo, double &r[])
  {
   Dim(r);
   if(N < 2) return;
   bool sube = L[0] - L[1] <= MathMax(H[1] - H[0], 0.0);
   double nivel = sube ? L[0] : H[0], extremo = sube ? H[1] : L[1], factor = MathMin(paso, maximo);
   for(int j = 1; j < N; j++)
     {
      int previa = MathMax(j - 1, 1);
      if(sube ? L[j] <= nivel : H[j] >= nivel)
        {
         sube = !sube;
         nivel = FueraDe(extremo, previa, j, sube);
         extremo = sube ? H[j] : L[j];
         factor = MathMin(paso, maximo);
        }
      else if(sube ? H[j] > extremo : L[j] < extremo)
        {
         extremo = sube ? H[j] : L[j];
         factor = MathMin(factor + paso, maximo);
        }
      r[j] = nivel;
      nivel = FueraDe(nivel + factor * (extremo - nivel), previa, j, sube);
     }
  }

// 1 or -1 by the band that a close last broke; 0, not NV, until one has, because only its sign is read.
void SUPERTREND(int n, double factor, double &r[])
  {
   double atr[];
   ATR(n, atr); Dim(r); ArrayInitialize(r, 0.0);
   double techo = NV, suelo = -NV;
   for(int j = Primero(atr); j < N; j++)
     {
      double centro = (H[j] + L[j]) / 2, banda = factor * atr[j];
      techo = C[j-1] > techo ? centro + banda : MathMin(techo, centro + banda);
      suelo = C[j-1] < suelo ? centro - banda : MathMax(suelo, centro - banda);
      r[j] = C[j] > techo ? 1.0 : (C[j] < suelo ? -1.0 : r[j-1]);
     }
  }

double PuntoMedio(int j, int n) { return Completa(H, j, n) ? (MaxV(H, j, n) + MinV(L, j, n)) / 2 : NV; }

// The cloud at a candle is the one drawn 26 candles before it.
void ICHIMOKU(double &tenkan[], double &kijun[], double &nube_a[], double &nube_b[])
  {
   Dim(tenkan); Dim(kijun); Dim(nube_a); Dim(nube_b);
   for(int j = 0; j < N; j++)
     {
      tenkan[j] = PuntoMedio(j, 9);
      kijun[j] = PuntoMedio(j, 26);
      if(j >= 26 && ok(kijun[j-26])) nube_a[j] = (tenkan[j-26] + kijun[j-26]) / 2;
      nube_b[j] = PuntoMedio(j - 26, 52);
     }
  }

//--- Oscillators

void ROC(const double &x[], int n, double &r[])
  {
   n = MathMax(n, 1);
   Dim(r);
   for(int j = n; j < N; j++) if(ok(x[j-n])) r[j] = 100 * Cociente(x[j] - x[j-n], x[j-n]);
  }

void RSI(const double &x[], int n, double &r[])
  {
   double sube[], baja[], s[], b[];
   Dim(sube); Dim(baja); Dim(r);
   for(int j = Primero(x) + 1; j < N; j++)
     {
      sube[j] = MathMax(x[j] - x[j-1], 0.0);
      baja[j] = MathMax(x[j-1] - x[j], 0.0);
     }
   Wilder(sube, n, s); Wilder(baja, n, b);
   for(int j = Primero(s); j < N; j++) r[j] = Cociente(100 * s[j], s[j] + b[j]);
  }

// The fast %K.
void STOCHK(const double &alto[], const double &bajo[], const double &cierre[], int n, double &r[])
  {
   Dim(r);
   for(int j = 0; j < N; j++)
     {
      double maximo = MaxV(alto, j, n), minimo = MinV(bajo, j, n);
      if(ok(maximo)) r[j] = 100 * Cociente(cierre[j] - minimo, maximo - minimo);
     }
  }

void WILLR(int n, double &r[])
  {
   Dim(r);
   for(int j = 0; j < N; j++)
     {
      double maximo = MaxV(H, j, n), minimo = MinV(L, j, n);
      if(ok(maximo)) r[j] = 100 * Cociente(C[j] - maximo, maximo - minimo);
     }
  }

void CCI(int n, double &r[])
  {
   n = MathMax(n, 1);
   double tipico[];
   Dim(tipico); Dim(r);
   for(int j = 0; j < N; j++) tipico[j] = Tipico(j);
   for(int j = n - 1; j < N; j++)
     {
      // Measured from the last price, so that a flat stretch gives exactly 0.
      double media = 0, desvio = 0;
      for(int k = 0; k < n; k++) media += (tipico[j-k] - tipico[j]) / n;
      for(int k = 0; k < n; k++) desvio += MathAbs(tipico[j-k] - tipico[j] - media) / n;
      r[j] = Cociente(-media, 0.015 * desvio);
     }
  }

// Over 7, 14 and 28 candles.
void ULTOSC(double &r[])
  {
   double presion[], rango[];
   Dim(presion); Dim(rango); Dim(r);
   for(int j = 1; j < N; j++)
     {
      presion[j] = C[j] - MathMin(L[j], C[j-1]);
      rango[j] = RangoReal(j);
      if(j < 28) continue;
      r[j] = 0;
      for(int n = 7; n <= 28; n *= 2) r[j] += 400.0 / n * Cociente(Suma(presion, j, n), Suma(rango, j, n));
     }
  }

//--- Volume

void OBV(double &r[])
  {
   Dim(r);
   for(int j = 0; j < N; j++) r[j] = j == 0 ? V[0] : r[j-1] + (C[j] > C[j-1] ? V[j] : (C[j] < C[j-1] ? -V[j] : 0.0));
  }

// Unlike TA-Lib's it does not fall to 0 when the flow is below one unit of money: some prices are that small.
void MFI(int n, double &r[])
  {
   n = MathMax(n, 1);
   double entra[], sale[];
   Dim(entra); Dim(sale); Dim(r);
   for(int j = 1; j < N; j++)
     {
      double precio = Tipico(j), antes = Tipico(j - 1);
      entra[j] = precio > antes ? precio * V[j] : 0.0;
      sale[j] = precio < antes ? precio * V[j] : 0.0;
      if(j >= n) r[j] = 100 * Cociente(Suma(entra, j, n), Suma(entra, j, n) + Suma(sale, j, n));
     }
  }

// Chaikin's oscillator: averages of 3 and 10 of the accumulation line, both started at its first value.
void ADOSC(double &r[])
  {
   Dim(r);
   double linea = 0, rapida = 0, lenta = 0;
   for(int j = 0; j < N; j++)
     {
      linea += V[j] * Cociente((C[j] - L[j]) - (H[j] - C[j]), H[j] - L[j]);
      rapida += (j == 0 ? 1.0 : 2.0 / 4) * (linea - rapida);
      lenta += (j == 0 ? 1.0 : 2.0 / 11) * (linea - lenta);
      if(j >= 9) r[j] = rapida - lenta;
     }
  }

//--- The trading day

bool AbreElDia(int i) { return i == 0 || JORNADA[i] != JORNADA[i-1]; }

int PosEnDia(int i)
  {
   int posicion = 0;
   while(!AbreElDia(i - posicion)) posicion++;
   return posicion;
  }

// The high, low and close of the day before each candle's.
void DIARIO(double &alto[], double &bajo[], double &cierre[])
  {
   Dim(alto); Dim(bajo); Dim(cierre);
   for(int j = 1; j < N; j++)
     {
      int velas = AbreElDia(j) ? PosEnDia(j - 1) + 1 : 0;
      alto[j] = velas > 0 ? MaxPrevio(H, j, velas) : alto[j-1];
      bajo[j] = velas > 0 ? MinPrevio(L, j, velas) : bajo[j-1];
      cierre[j] = velas > 0 ? C[j-1] : cierre[j-1];
     }
  }

void VWAP(double &r[])
  {
   Dim(r);
   double dinero = 0, volumen = 0;
   for(int j = 0; j < N; j++)
     {
      if(AbreElDia(j)) { dinero = 0; volumen = 0; }
      dinero += Tipico(j) * V[j];
      volumen += V[j];
      if(volumen > 0) r[j] = dinero / volumen;
     }
  }

//--- Candle patterns. Long, short and near are judged against the candles just before.
//--- `s` is 1 for a bullish form and -1 for its mirror image.

int    Sentido(int i) { return C[i] >= O[i] ? 1 : -1; }
double Cuerpo(int i) { return MathAbs(C[i] - O[i]); }
double Borde(int i, int s) { return s > 0 ? MathMax(O[i], C[i]) : MathMin(O[i], C[i]); }
double Punta(int i, int s) { return s > 0 ? H[i] : L[i]; }
double Mecha(int i, int s) { return s * (Punta(i, s) - Borde(i, s)); }
bool   Supera(double a, double b, int s) { return s > 0 ? a > b : a < b; }

double CuerpoMedio(int i)
  {
   double suma = 0;
   for(int k = 1; k <= 10; k++) suma += Cuerpo(i - k);
   return suma / 10;
  }

double RangoMedio(int i, int n)
  {
   double suma = 0;
   for(int k = 1; k <= n; k++) suma += H[i-k] - L[i-k];
   return suma / n;
  }

bool Larga(int i) { return Cuerpo(i) > CuerpoMedio(i); }
bool Doji(int i) { return Cuerpo(i) <= 0.1 * RangoMedio(i, 10); }
bool SinMecha(int i, int s) { return Mecha(i, s) < 0.1 * RangoMedio(i, 10); }
bool Marubozu(int i) { return Larga(i) && SinMecha(i, 1) && SinMecha(i, -1); }
bool HuecoEntreCuerpos(int i, int s) { return Supera(Borde(i, -s), Borde(i - 1, s), s); }

// Whether the body of a lies within that of b, sharing at most `bordes` of its two edges.
bool Dentro(int a, int b, int bordes)
  {
   double arriba = Borde(b, 1) - Borde(a, 1), abajo = Borde(a, -1) - Borde(b, -1);
   return arriba >= 0 && abajo >= 0 && (arriba == 0 ? 1 : 0) + (abajo == 0 ? 1 : 0) <= bordes;
  }

bool Envolvente(int i, int bordes) { return Sentido(i) != Sentido(i - 1) && Dentro(i - 1, i, bordes); }
bool Harami(int i, int bordes) { return Larga(i - 1) && !Larga(i) && Dentro(i, i - 1, bordes); }

bool Martillo(int i, int s)
  {
   if(Cuerpo(i) >= CuerpoMedio(i) || Mecha(i, -s) <= Cuerpo(i) || !SinMecha(i, s)) return false;
   return s > 0 ? Borde(i, -1) <= L[i-1] + 0.2 * RangoMedio(i - 1, 5) : HuecoEntreCuerpos(i, 1);
  }

// All of a star but the size of its middle candle.
bool Estrella(int i, int s)
  {
   return Sentido(i - 2) == -s && Larga(i - 2) && HuecoEntreCuerpos(i - 1, -s) && Sentido(i) == s && Larga(i) &&
          Supera(C[i], C[i-2] + s * 0.3 * Cuerpo(i - 2), s);
  }

bool Penetrante(int i, int s)
  {
   return Sentido(i - 1) == -s && Larga(i - 1) && Sentido(i) == s && Supera(Punta(i - 1, -s), O[i], s) &&
          Supera(O[i-1], C[i], s) && Supera(C[i], C[i-1] + s * 0.5 * Cuerpo(i - 1), s);
  }

// Three candles that close at their extreme, each opening and closing beyond the one before.
bool Desfile(int i, int s)
  {
   for(int j = i - 2; j <= i; j++)
     {
      if(Sentido(j) != s || !SinMecha(j, s)) return false;
      if(j > i - 2 && !(Supera(O[j], O[j-1], s) && Supera(C[j], C[j-1], s))) return false;
     }
   return true;
  }

bool Soldados(int i)
  {
   for(int j = i - 2; j < i; j++)
      if(O[j+1] > C[j] + 0.2 * RangoMedio(j, 5) || Cuerpo(j + 1) <= Cuerpo(j) - 0.6 * RangoMedio(j, 5)) return false;
   return Desfile(i, 1) && Larga(i);
  }

bool Cuervos(int i)
  {
   return Sentido(i - 3) > 0 && H[i-3] > C[i-2] && Desfile(i, -1) && O[i-1] > C[i-2] && O[i] > C[i-1];
  }

// Whether candle i ends the form `s` of a pattern.
bool Forma(string nombre, int i, int s)
  {
   bool suya = Sentido(i) == s;
   if(nombre == "ENGULFING") return suya && Envolvente(i, 1);
   if(nombre == "BELTHOLD") return suya && Larga(i) && SinMecha(i, -s);
   if(nombre == "MARUBOZU") return suya && Marubozu(i);
   if(nombre == "HARAMI") return Sentido(i - 1) == -s && Harami(i, 2);
   if(nombre == "3INSIDE") return suya && Sentido(i - 2) == -s && Harami(i - 1, 0) && Supera(C[i], O[i-2], s);
   if(nombre == "3OUTSIDE") return Sentido(i - 1) == s && Envolvente(i - 1, 0) && Supera(C[i], C[i-1], s);
   if(nombre == "KICKING")
      return suya && Sentido(i - 1) == -s && Marubozu(i - 1) && Marubozu(i) && Supera(Punta(i, -s), Punta(i - 1, s), s);
   if(nombre == (s > 0 ? "HAMMER" : "SHOOTINGSTAR")) return Martillo(i, s);
   if(nombre == (s > 0 ? "MORNINGSTAR" : "EVENINGSTAR")) return Estrella(i, s) && !Larga(i - 1);
   if(nombre == (s > 0 ? "MORNINGDOJISTAR" : "EVENINGDOJISTAR")) return Estrella(i, s) && Doji(i - 1);
   if(nombre == (s > 0 ? "PIERCING" : "DARKCLOUDCOVER")) return Penetrante(i, s) && (s < 0 || Larga(i));
   if(nombre == (s > 0 ? "3WHITESOLDIERS" : "3BLACKCROWS")) return s > 0 ? Soldados(i) : Cuervos(i);
   return false;
  }

// 1 for the bullish form, -1 for the bearish, else 0. Unlike TA-Lib it does not grade them, and
// every pattern waits for the 13 earlier candles that the longest needs.
int PATRON(string nombre, int i)
  {
   if(i < 13) return 0;
   return Forma(nombre, i, 1) ? 1 : (Forma(nombre, i, -1) ? -1 : 0);
  }
