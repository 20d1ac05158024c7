"""From a design script to the radix-2 coefficient file, in one call."""

import os
from typing import Sequence, SupportsFloat, Tuple, Union

import numpy as np
import numpy.typing as npt

_Path = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]
_Taps = Union[npt.NDArray[np.floating], Sequence[SupportsFloat]]

def radix2_bytes(h: _Taps, *, pad_odd: bool = False) -> bytes:
    """The bytes tapsplit writes for the file np.savetxt(f, h) writes."""

def write(path: _Path, h: _Taps, *, pad_odd: bool = False) -> None:
    """Writes radix2_bytes(h, pad_odd=pad_odd) to path, in place."""

def read(path: _Path) -> Tuple[npt.NDArray[np.float64], npt.NDArray[np.float64], npt.NDArray[np.float64]]:
    """The three sections (h0, h1, h01) of a radix-2 coefficient file."""

class Report:
    """tapsplit-check's verdict on a coefficient file."""

    @property
    def status(self) -> int: ...
    @property
    def taps(self) -> int: ...
    @property
    def diagnostics(self) -> list[tuple[int, str, str]]: ...
    @property
    def summary(self) -> str: ...

def check(path: _Path) -> Report:
    """tapsplit-check's diagnostics for the coefficient file at path."""

def value(text: Union[str, bytes]) -> float:
    """The value tapsplit takes for a line that holds text."""

def format(x: SupportsFloat) -> str:
    """The text tapsplit writes for the value x."""
