"""What the module's tests share: the module built in this build (its folder
in TAPSPLIT_PYTHON_MODULE_DIR, put first on the path), the built programs,
and the shipped files. CTest sets these; without them the tests skip, saying
why."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

_SKIP = os.environ.get("TAPSPLIT_PYTHON_SKIP")
if _SKIP:
    pytest.skip(_SKIP, allow_module_level=True)
_MODULE_DIR = os.environ.get("TAPSPLIT_PYTHON_MODULE_DIR")
if not _MODULE_DIR:
    pytest.skip("TAPSPLIT_PYTHON_MODULE_DIR is not set: run these tests through ctest", allow_module_level=True)
sys.path.insert(0, _MODULE_DIR)


def _path(variable: str) -> Path:
    value = os.environ.get(variable)
    if not value:
        pytest.skip(f"{variable} is not set: run these tests through ctest")
    return Path(value)


@pytest.fixture(scope="session")
def tapsplit_program() -> Path:
    return _path("TAPSPLIT_BINARY")


@pytest.fixture(scope="session")
def check_program() -> Path:
    return _path("TAPSPLIT_CHECK_BINARY")


@pytest.fixture(scope="session")
def examples() -> Path:
    return _path("TAPSPLIT_EXAMPLES")


@pytest.fixture(scope="session")
def check_fixtures() -> Path:
    return _path("TAPSPLIT_CHECK_FIXTURES")


@pytest.fixture
def convert(tapsplit_program, tmp_path):
    """Runs the built tapsplit on the given source bytes: (status, radix-2
    bytes or None, standard error)."""

    def run(source: bytes):
        (tmp_path / "h.txt").write_bytes(source)
        destination = tmp_path / "h.rad2"
        if destination.exists():
            destination.unlink()
        result = subprocess.run([str(tapsplit_program), "h.txt", "h.rad2"], cwd=tmp_path, capture_output=True,
                                timeout=60)
        written = destination.read_bytes() if destination.exists() else None
        return result.returncode, written, result.stderr

    return run
