"""check against the built tapsplit-check: on every check fixture and on
files made here, the same diagnostics, summary and status as the program's
output, line for line."""

import subprocess

import pytest

import tapsplit


def program_says(check_program, folder, name):
    result = subprocess.run([str(check_program), "--", name], cwd=folder, capture_output=True, text=True,
                            timeout=60)
    return result.returncode, result.stdout.splitlines()


def report_lines(report, name):
    lines = [f"{name}:{line}: {severity}: {text}" if line else f"{name}: {severity}: {text}"
             for line, severity, text in report.diagnostics]
    return lines + [f"{name}: summary: {report.summary}"]


FIXTURES = ["blank_last_line.txt", "bom.txt", "comma_decimal.txt", "csv_row.txt", "d_exponent.txt",
            "numpy_row.txt", "octave_row.txt", "odd_length.txt", "overflow_pair.txt", "utf16le.txt"]


@pytest.mark.parametrize("name", FIXTURES)
def test_check_says_what_tapsplit_check_says(check_program, check_fixtures, name):
    status, lines = program_says(check_program, check_fixtures, name)
    report = tapsplit.check(check_fixtures / name)
    assert report.status == status
    assert report_lines(report, name) == lines
    assert report.summary.startswith(f"{report.taps} tap")


def test_the_shipped_example_has_nothing_amiss(examples):
    report = tapsplit.check(examples / "lowpass64.txt")
    assert (report.status, report.taps, report.diagnostics) == (0, 64, [])
    assert repr(report) == "Report(status=0, taps=64, diagnostics=0)"


MADE_HERE = {"empty": b"", "blank last line": b"1\n2\n\n", "overflow": b"1e308\n1e308\n",
             "comma": b"1,5\n2\n", "lone CR": b"0.5\r0.25\r\n", "text after Ctrl-Z": b"1\n2\x1atext\n",
             "inf": b"inf\n1\n", "too many": b"-1\n" * 32768}


@pytest.mark.parametrize("content", MADE_HERE.values(), ids=MADE_HERE.keys())
def test_check_agrees_on_files_made_here(check_program, tmp_path, content):
    (tmp_path / "h.txt").write_bytes(content)
    status, lines = program_says(check_program, tmp_path, "h.txt")
    report = tapsplit.check(tmp_path / "h.txt")
    assert report.status == status
    assert report_lines(report, "h.txt") == lines


def test_every_diagnostic_is_given_where_the_program_shows_fifty(check_program, tmp_path):
    (tmp_path / "h.txt").write_bytes(b"1,5\n" * 80)
    status, lines = program_says(check_program, tmp_path, "h.txt")
    report = tapsplit.check(tmp_path / "h.txt")
    assert report.status == status == 1
    assert len(report.diagnostics) == 80
    assert report_lines(report, "h.txt")[:50] == lines[:50]
    assert lines[50] == "h.txt: 30 more diagnostics not shown (the first 50 are)"
    assert [line for line, _, _ in report.diagnostics] == list(range(1, 81))


def test_check_raises_oserror(tmp_path):
    with pytest.raises(FileNotFoundError) as raised:
        tapsplit.check(tmp_path / "missing.txt")
    assert raised.value.filename == tmp_path / "missing.txt"


@pytest.mark.parametrize("name", ["missing.txt", "."])
def test_check_raises_what_read_raises_for_the_same_cause(tmp_path, name):
    path = tmp_path / name
    with pytest.raises(OSError) as read_raised:
        tapsplit.read(path)
    with pytest.raises(OSError) as check_raised:
        tapsplit.check(path)
    assert type(check_raised.value) is type(read_raised.value)
    assert check_raised.value.errno == read_raised.value.errno != None
    assert check_raised.value.filename == path


def test_a_file_named_like_standard_input_is_a_file(tmp_path, monkeypatch):
    (tmp_path / "-").write_bytes(b"1\n2\n")
    monkeypatch.chdir(tmp_path)
    assert tapsplit.check("-").taps == 2
