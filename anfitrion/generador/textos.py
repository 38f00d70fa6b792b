"""What the engine says about a strategy: its rule in words, its leverage and the history it needs."""

import math
import re

# In these texts {0} to {2} are the parameters, and [a|b] reads "a" for buying and "b" for selling.
SENALES = {
    "adx_sube": "el ADX(14) supera {0} con el [+DI|-DI] por delante",
    "aroon": "el Aroon({0}) [alcista|bajista] supera al [bajista|alcista]",
    "boll": "el cierre vuelve a entrar por la banda [inferior|superior] de Bollinger({0}; {1})",
    "cci": "el CCI({0}) sale de la [sobreventa|sobrecompra], a {1} puntos del cero",
    "chaikin": "el oscilador de Chaikin cruza el cero [al alza|a la baja]",
    "cmo": "el CMO({0}) sale de la [sobreventa|sobrecompra], a {1} puntos del cero",
    "di": "el [+DI|-DI]({0}) supera al [-DI|+DI]",
    "dia_anterior": "el cierre rompe el [máximo|mínimo] del día anterior",
    "doble_suelo": "el cierre confirma un doble [suelo|techo] de {0} velas (tolerancia del {1} por mil)",
    "donchian": "el cierre rompe el [máximo|mínimo] de {0} velas",
    "ema": "la EMA({0}) cruza [al alza|a la baja] la EMA({1})",
    "envolvente": "aparece una vela envolvente [alcista|bajista]",
    "estocastico": "el estocástico({0}) sale de la [sobreventa|sobrecompra], a {1} puntos del extremo",
    "fib_rebote": "el precio rebota en un retroceso de Fibonacci del impulso [alcista|bajista] de {0} velas",
    "fib_ruptura": "el cierre cruza [al alza|a la baja] un retroceso de Fibonacci del impulso de {0} velas",
    "hueco": "la vela abre con hueco [alcista|bajista]",
    "hull": "la media de Hull({0}) gira [al alza|a la baja]",
    "ichimoku": "la Tenkan cruza [al alza|a la baja] la Kijun",
    "interior": "el cierre rompe [al alza|a la baja] una vela interior al rango de {0} velas",
    "kama": "el cierre cruza [al alza|a la baja] la KAMA({0})",
    "keltner": "el cierre sale por [arriba|abajo] del canal de Keltner({0}; {1})",
    "macd": "el MACD({0}; {1}) cruza [al alza|a la baja] su señal",
    "medias_triple": "las EMA de {0}, {1} y {2} se ordenan [al alza|a la baja]",
    "mfi": "el MFI({0}) sale de la [sobreventa|sobrecompra], a {1} puntos del extremo",
    "momento": "el momento de {0} velas [pasa a|deja de] ser positivo",
    "nr7": "el cierre rompe [al alza|a la baja] la vela más estrecha de siete",
    "obv": "el OBV cruza [al alza|a la baja] su EMA({0})",
    "pendiente": "la pendiente de {0} velas se vuelve [positiva|negativa]",
    "pivote": "el cierre cruza [al alza|a la baja] un nivel de pivote del día anterior",
    "precio_media": "el cierre cruza [al alza|a la baja] la media de {0} velas",
    "rango_apertura": "el cierre rompe el [máximo|mínimo] de las {0} primeras velas del día",
    "rsi": "el RSI({0}) sale de la [sobreventa|sobrecompra], a {1} puntos del extremo",
    "ruptura_volumen": "el cierre rompe el [máximo|mínimo] de {0} velas con más de {1}/10 del volumen medio",
    "sar": "el cierre cruza [al alza|a la baja] el SAR parabólico({0} %; {1} %)",
    "squeeze": "el cierre rompe la banda [superior|inferior] de Bollinger tras una compresión",
    "stochrsi": "el estocástico del RSI({0}) sale de la [sobreventa|sobrecompra], a {1} puntos del extremo",
    "supertrend": "el Supertrend({0}; {1}/10) se vuelve [alcista|bajista]",
    "trix": "el TRIX({0}) cruza el cero [al alza|a la baja]",
    "ultosc": "el oscilador definitivo sale de la [sobreventa|sobrecompra], a {0} puntos del extremo",
    "vela_3dentro": "aparecen tres velas interiores [alcistas|bajistas]",
    "vela_3fuera": "aparecen tres velas exteriores [alcistas|bajistas]",
    "vela_cinturon": "aparece un cinturón [alcista|bajista]",
    "vela_doji_estrella": "aparece una estrella doji [de la mañana|del atardecer]",
    "vela_estrella": "aparece una estrella [de la mañana|del atardecer]",
    "vela_harami": "aparece un harami [alcista|bajista]",
    "vela_kicking": "aparece una coz [alcista|bajista]",
    "vela_martillo": "aparece [un martillo|una estrella fugaz]",
    "vela_marubozu": "aparece un marubozu [alcista|bajista]",
    "vela_penetrante": "aparece [una pauta penetrante|una nube oscura]",
    "vela_soldados": "aparecen tres [soldados blancos|cuervos negros]",
    "vela_volumen": "una vela [alcista|bajista] tiene más de {0}/10 del volumen medio",
    "vwap": "el cierre cruza [al alza|a la baja] el VWAP del día",
    "williams": "el %R de Williams({0}) sale de la [sobreventa|sobrecompra], a {1} puntos del extremo",
}
PATRONES = ("vela_martillo", "vela_estrella", "vela_soldados", "vela_harami", "vela_penetrante")  # `patron` picks one

# Here the slots are the filter's keys, and [a|b] goes by its `sobre`.
FILTROS = {
    "adx": "el ADX(14) está por [encima|debajo] de {lim}",
    "atr_sube": "el ATR(14) [|no ]ha subido en 10 velas",
    "bb_ancho": "las bandas de Bollinger [|no ]están más abiertas que de costumbre",
    "cci_zona": "el CCI({n}) está por [encima|debajo] de {lim}",
    "cerca_maximo": "el cierre está a menos del {pct} % del [máximo|mínimo] de {n} velas",
    "di_dir": "el +DI(14) [|no ]supera al -DI",
    "dia": "en Nueva York es {dias}",
    "estoc_zona": "el estocástico({n}) está por [encima|debajo] de {lim}",
    "hora": "van de {desde} a {hasta} horas desde las 9:30 de Nueva York",
    "macd_signo": "el MACD [|no ]supera a su señal",
    "media_sube": "la EMA({n}) [|no ]ha subido en 5 velas",
    "medias_alineadas": "las EMA de 20, 50 y 200 están ordenadas [al alza|a la baja]",
    "mes": "el mes es {meses}",
    "mfi_zona": "el MFI(14) está por [encima|debajo] de {lim}",
    "nube": "el cierre está por [encima|debajo] de la nube de Ichimoku",
    "obv_tendencia": "el OBV [|no ]supera a su EMA(20)",
    "pendiente_f": "la pendiente de {n} velas [|no ]es positiva",
    "racha": "las últimas {n} velas son [alcistas|bajistas]",
    "roc": "el precio [|no ]ha subido en {n} velas",
    "rsi_zona": "el RSI({n}) está por [encima|debajo] de {lim}",
    "sobre_pivote": "el cierre está por [encima|debajo] del pivote del día anterior",
    "sobre_vwap": "el cierre está por [encima|debajo] del VWAP del día",
    "supertrend_dir": "el Supertrend(10; 3) es [alcista|bajista]",
    "tendencia": "el cierre [|no ]supera la EMA({n})",
    "vela_grande": "la vela [|no ]es mayor que el ATR(14)",
    "vela_previa": "la vela anterior [|no ]es alcista",
    "volatilidad": "la volatilidad [|no ]es mayor que de costumbre",
    "volumen_alto": "el volumen [supera {k} veces|no llega a] su media",
    "zona_fib": "el cierre ha retrocedido entre el 38,2 % y el 61,8 % del rango de {n} velas",
}
DIAS = dict(enumerate(["lunes", "martes", "miércoles", "jueves", "viernes", "sábado", "domingo"]))

PEDIDOS = {
    "stop": ", con una orden stop a {k} ATR del [máximo|mínimo] que dura {vence} velas",
    "limite": ", con una orden límite a {k} ATR del cierre que dura {vence} velas",
}
SALIDAS = {
    "fija": "stop a {stop} ATR",
    "arrastre": "stop que sigue al precio a {stop} ATR",
    "contraria": "señal contraria, stop a {stop} ATR",
}
OTRAS_SALIDAS = {
    "tp": "objetivo a {tp} ATR",
    "be": "breakeven tras ganar {be} ATR",
    "barras": "{barras} velas como máximo",
    "sesion": "cierre al acabar la sesión",
}

MINUTOS = {"1m": 1, "5m": 5, "10m": 10, "15m": 15, "30m": 30, "1h": 60, "4h": 240, "1d": 1440}
MINUTOS_DE_BOLSA = 390
OLVIDO = 5  # lengths after which an exponential average has all but forgotten where it started
LONGITUD_FIJA = 30  # covers what a signal or a filter computes with lengths of its own
LONGITUDES_FIJAS = {"medias_alineadas": 200}
LONGITUDES = {"ema": 2, "macd": 2, "medias_triple": 3}  # how many leading parameters are lengths, when not 1


def _redactar(molde: str, primera: bool, /, *args, **valores) -> str:
    return re.sub(r"\[(.*?)\|(.*?)\]", r"\1" if primera else r"\2", molde).format(*args, **valores)


def _entrada(genoma, compra: bool) -> str:
    p = [*(genoma["p"] or []), 0, 0, 0]
    fam = PATRONES[int(p[0])] if genoma["fam"] == "patron" else genoma["fam"]
    pedido = {"tipo": None, "k": 0, "vence": 1} | (genoma.get("entrada") or {})
    senal = _redactar(SENALES[fam], compra, *p) if fam in SENALES else f"se da la señal «{fam}»"
    orden = _redactar(PEDIDOS.get(str(pedido["tipo"]), ""), compra, **pedido)
    return f"{'Compra' if compra else 'Vende'} cuando {senal}{orden}"


def _filtro(z) -> str:
    if z["t"] not in FILTROS:
        return f"se cumple «{z['t']}»"
    valores = {"n": 2 if z["t"] == "racha" else 0, "lim": 0, "pct": 1, "k": 1} | z
    if z["t"] == "dia":
        valores["dias"] = " o ".join(DIAS.get(int(dia), str(dia)) for dia in z.get("dias", [])) or "ningún día"
    if z["t"] == "mes":
        valores["meses"] = " o ".join(map(str, z.get("meses", []))) or "ninguno"
    velas = f" (en velas de {z['tf']})" if z.get("tf") else ""
    return _redactar(FILTROS[z["t"]], z.get("sobre", True), **valores) + velas


def reglas(genoma, lado) -> dict:
    salidas = [SALIDAS[genoma["salida"]], *(texto for clave, texto in OTRAS_SALIDAS.items() if genoma.get(clave))]
    return {
        "entrada": _entrada(genoma, lado > 0),
        "filtros": [_filtro(z) for z in genoma.get("filtros") or []],
        "salida": ", ".join(salidas).format_map(genoma),
    }


def apalancamiento(clase, mercado) -> float:
    """The size of a position as a multiple of its capital; when sizing by risk, the most it may be."""
    return 1.0


def historia_necesaria(genoma, tf, clase) -> int:
    """The candles of `tf` after which the rule no longer depends on where its history began."""

    def velas_en(otra: str) -> int:
        minutos = min(MINUTOS[otra], MINUTOS_DE_BOLSA) if clase in ("accion", "etf") else MINUTOS[otra]
        return math.ceil(minutos / MINUTOS[tf])

    def velas_para(*longitudes) -> float:
        return OLVIDO * max([LONGITUD_FIJA, *map(float, longitudes)])

    de_la_senal = list(genoma["p"] or [])[: LONGITUDES.get(genoma["fam"], 1)]
    necesarias = [velas_para(*de_la_senal), 3 * velas_en("1d")]  # daily levels need yesterday whole
    for z in genoma.get("filtros") or []:
        necesarias.append(velas_para(LONGITUDES_FIJAS.get(z["t"], z.get("n", 0))) * velas_en(z.get("tf") or tf))
    return math.ceil(max(necesarias))
