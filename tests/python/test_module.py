"""The module as a user meets it: help() that reads well, a docstring on
every function naming the export it matches, and a stub whose signatures are
the module's own."""

import ast
import inspect
import os
import pydoc
import re
from pathlib import Path

import pytest

import tapsplit

PUBLIC = ["radix2_bytes", "write", "read", "check", "value", "format"]


def stub_functions():
    stub = Path(tapsplit.__file__).with_name("tapsplit.pyi")
    tree = ast.parse(stub.read_text())
    return {node.name: node for node in tree.body if isinstance(node, ast.FunctionDef)}


def docstring_parameters(function):
    """The parameter names of the signature on a docstring's first line."""
    first = function.__doc__.splitlines()[0]
    match = re.fullmatch(rf"{function.__name__}\((.*)\) -> .+", first)
    assert match, first
    return [p.split("=")[0].strip() for p in match.group(1).split(",") if p.strip() not in ("", "*")]


def test_every_public_function_has_a_docstring_with_its_signature():
    for name in PUBLIC:
        function = getattr(tapsplit, name)
        assert function.__doc__ and len(function.__doc__.splitlines()) > 2, name
        docstring_parameters(function)


def test_the_stub_has_the_module_s_functions_and_parameters():
    stub = stub_functions()
    module = {name for name, value in vars(tapsplit).items() if callable(value) and not name.startswith("_")
              and not inspect.isclass(value)}
    assert set(stub) == module
    for name, node in stub.items():
        arguments = [a.arg for a in node.args.args] + [a.arg for a in node.args.kwonlyargs]
        assert arguments == docstring_parameters(getattr(tapsplit, name)), name


def test_help_names_what_each_function_matches():
    text = pydoc.render_doc(tapsplit, renderer=pydoc.plaintext)
    for name in PUBLIC:
        assert f"{name}(" in text
    assert "np.savetxt(f, h)" in tapsplit.radix2_bytes.__doc__
    assert "np.savetxt" in tapsplit.write.__doc__ and "tapsplit" in tapsplit.write.__doc__
    assert "read-back snippet" in tapsplit.read.__doc__
    assert "tapsplit-check" in tapsplit.check.__doc__
    # No C++ type names leak into what a user reads.
    assert "std::" not in text and "pybind11::" not in text


def test_the_module_is_the_one_of_this_build():
    assert Path(tapsplit.__file__).parent == Path(os.environ["TAPSPLIT_PYTHON_MODULE_DIR"])


def test_the_stub_declares_the_report_s_fields_read_only(tmp_path):
    stub = Path(tapsplit.__file__).with_name("tapsplit.pyi")
    report_class = next(node for node in ast.parse(stub.read_text()).body
                        if isinstance(node, ast.ClassDef) and node.name == "Report")
    properties = {node.name for node in report_class.body if isinstance(node, ast.FunctionDef)
                  and any(isinstance(d, ast.Name) and d.id == "property" for d in node.decorator_list)}
    assert not [node for node in report_class.body if isinstance(node, ast.AnnAssign)]
    (tmp_path / "h.txt").write_bytes(b"1\n2\n")
    report = tapsplit.check(tmp_path / "h.txt")
    for name in ["status", "taps", "diagnostics", "summary"]:
        assert name in properties, name
        with pytest.raises(AttributeError):
            setattr(report, name, getattr(report, name))
