% tapsplit_check against the built tapsplit-check on every check fixture:
% the same status, and the same diagnostics line for line.
1;

fixtures = getenv('TAPSPLIT_CHECK_FIXTURES');
names = {'blank_last_line.txt', 'bom.txt', 'comma_decimal.txt', 'csv_row.txt', 'd_exponent.txt', ...
         'numpy_row.txt', 'octave_row.txt', 'odd_length.txt', 'overflow_pair.txt', 'utf16le.txt'};
here = pwd();
cleanup = onCleanup(@() cd(here));
cd(fixtures);
for k = 1:numel(names)
  name = names{k};
  [expected_status, output] = system(sprintf('"%s" -- %s', getenv('TAPSPLIT_CHECK_BINARY'), name));
  expected = strsplit(output, "\n"); expected(end) = [];
  [status, diagnostics] = tapsplit_check(name);
  assert(status, expected_status, name);
  assert(size(diagnostics, 2), 1);
  got = cell(1, numel(diagnostics));
  for d = 1:numel(diagnostics)
    if diagnostics(d).line == 0
      got{d} = sprintf('%s: %s: %s', name, diagnostics(d).severity, diagnostics(d).text);
    else
      got{d} = sprintf('%s:%d: %s: %s', name, diagnostics(d).line, diagnostics(d).severity, diagnostics(d).text);
    end
  end
  assert(isequal(got, expected(1:end - 1)), name);
  % Without output arguments, the program's own lines.
  assert(strcmp(evalc(sprintf('tapsplit_check(''%s'')', name)), output), name);
end

[status, diagnostics] = tapsplit_check(fullfile(getenv('TAPSPLIT_EXAMPLES'), 'lowpass64.txt'));
assert(status, 0); assert(isempty(diagnostics)); assert(isstruct(diagnostics));
assert(isfield(diagnostics, 'line') && isfield(diagnostics, 'severity') && isfield(diagnostics, 'text'));
try
  tapsplit_check(fullfile(tempdir(), 'no such file here.txt'));
  error('test:no_error', 'a missing file checked');
catch err
  assert(err.identifier, 'tapsplit:io');
end
% A folder is named once, by this function, with the system's reason.
try
  tapsplit_check(tempdir());
  error('test:no_error', 'a folder checked');
catch err
  assert(err.identifier, 'tapsplit:io');
  assert(strncmp(err.message, 'tapsplit_check: cannot read ', 28), err.message);
  assert(isempty(strfind(err.message, 'tapsplit-check:')), err.message);
  assert(! isempty(strfind(err.message, 'Is a directory')), err.message);
end
assert(! isempty(strfind(evalc('help tapsplit_check'), 'tapsplit-check')));
printf('tapsplit_check: all checks passed\n');
