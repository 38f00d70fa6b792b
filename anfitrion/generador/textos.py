"""What the engine says about a strategy."""


def reglas(genoma, lado) -> dict:
    return {
        "entrada": f"{'Compra' if lado > 0 else 'Vende'} con {genoma['fam']} {genoma['p']}",
        "filtros": [str(filtro) for filtro in genoma.get("filtros") or []],
        "salida": f"stop de {genoma['stop']} ATR, {genoma['barras']} velas como máximo",
    }


def apalancamiento(clase, mercado) -> float:
    """The size of a position as a multiple of its capital; when sizing by risk, the most it may be."""
    return 1.0
