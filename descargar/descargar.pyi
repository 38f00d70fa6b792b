"""Price history from public sources: the catalogue, the market search, and downloads that resume."""

from ssl import SSLContext

ESTADO: str
UA: dict[str, str]
_SSL: SSLContext

def _contexto_ssl() -> SSLContext: ...
def bajar(url: str, intentos: int = 4, espera: float = 4, tiempo: float = 60) -> bytes | None:
    """The body at an http or https address; empty for a 404; None when every attempt failed."""
