"""Generated bad input, and the rule for it: a result or a clear error, never a crash or a hang."""

import contextlib

from hypothesis import strategies as st

# What the interpreter's own operations raise for bad input. A RuntimeError or a SystemError is a fault of ours.
ERRORES_CLAROS = (TypeError, ValueError, LookupError, AttributeError, ArithmeticError, OSError, MemoryError)

NUMEROS = st.one_of(
    st.integers(-3, 50),
    st.floats(),
    st.sampled_from([2**31, 2**32 - 1, 2**63 - 1, -(2**63), 2**64, 10**400, 1e308, 5e-324]),
)
TEXTOS = st.text(max_size=8) | st.sampled_from(["", "7", "nan", "año", "\ud800", "\0", "a\nb", "x" * 5000])
ATOMOS = st.none() | st.booleans() | NUMEROS | TEXTOS
JSON = st.recursive(ATOMOS, lambda v: st.lists(v, max_size=4) | st.dictionaries(TEXTOS, v, max_size=3), max_leaves=6)
DISPARATES = JSON | st.binary(max_size=8) | st.tuples(ATOMOS, ATOMOS) | st.builds(object)


@st.composite
def estropeados(draw, bueno: bytes) -> bytes:
    """A good file with a few stretches overwritten, perhaps cut short."""
    datos = bytearray(bueno)
    for _ in range(draw(st.integers(0, 3))):
        desde = draw(st.integers(0, len(datos)))
        trozo = draw(st.binary(max_size=4) | st.sampled_from([b",", b'"', b"\n", b"\r", b"-", b"e999", b"9" * 30]))
        datos[desde : desde + draw(st.integers(0, 8))] = trozo
    return bytes(datos[: draw(st.none() | st.integers(0, len(datos)))])


def sin_romperse(*ademas: type[BaseException]):
    """A block that may end in a clear error."""
    return contextlib.suppress(*ERRORES_CLAROS, *ademas)
