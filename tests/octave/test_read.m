% tapsplit_read on the files tapsplit writes, against an independent reading
% of each line's text, and on files it did not write, each named by its line.
1;

function put_bytes(name, bytes)
  fid = fopen(name, 'w'); fwrite(fid, bytes); fclose(fid);
end

function bytes = file_bytes(name)
  fid = fopen(name, 'r'); bytes = fread(fid, Inf, 'uint8=>char')'; fclose(fid);
end

% The numbers read by Octave's own sscanf, as the guide's read-back snippet
% reads them, the infinity text replaced by Inf first.
function [h0, h1, h01] = by_lines(bytes)
  values = sscanf(strrep(bytes, '1.#INF00000e+000', 'Inf'), '%f');
  third = numel(values) / 3;
  h0 = values(1:third); h1 = values(third + 1:2 * third); h01 = values(2 * third + 1:end);
end

function check_sections(name)
  [h0, h1, h01] = tapsplit_read(name);
  [e0, e1, e01] = by_lines(file_bytes(name));
  assert(columns(h0), 1); assert(columns(h1), 1); assert(columns(h01), 1);
  assert(isequal(h0, e0) && isequal(h1, e1) && isequal(h01, e01), name);
  % Bit for bit, the signs of the infinities included.
  assert(isequal(typecast([h0; h1; h01], 'uint64'), typecast([e0; e1; e01], 'uint64')), name);
end

folder = tempname(); mkdir(folder);
confirm_recursive_rmdir(false);
cleanup = onCleanup(@() rmdir(folder, 's'));
examples = getenv('TAPSPLIT_EXAMPLES');
check_sections(fullfile(examples, 'lowpass64.rad2'));
check_sections(fullfile(examples, 'four_taps.rad2'));

% Files with infinities, subnormals and the largest doubles, as tapsplit writes them.
sources = {"0.5\n-0.25\n1e999\n2\n-1e999\n3\n", "1e999\n1e999\n-1e999\n-1e999\n1e999\n-5\n", ...
           "1e-310\n1e-310\n4.9e-324\n0\n2.2250738585072014e-308\n-2.2250738585072009e-308\n", ...
           "1.7976931348623157e308\n0\n-1.7976931348623157e308\n1e292\n"};
for k = 1:numel(sources)
  source = fullfile(folder, 's.txt'); radix2 = fullfile(folder, sprintf('s%d.rad2', k));
  put_bytes(source, sources{k});
  status = system(sprintf('"%s" "%s" "%s"', getenv('TAPSPLIT_BINARY'), source, radix2));
  assert(status, 0);
  check_sections(radix2);
end
[h0, ~, h01] = tapsplit_read(fullfile(folder, 's1.rad2'));
assert(h0, [0.5; Inf; -Inf]); assert(h01, [0.25; Inf; -Inf]);

% LF line ends read as CR LF ones.
[a0, a1, a01] = tapsplit_read(fullfile(examples, 'lowpass64.rad2'));
put_bytes(fullfile(folder, 'lf.rad2'), strrep(file_bytes(fullfile(examples, 'lowpass64.rad2')), "\r\n", "\n"));
[b0, b1, b01] = tapsplit_read(fullfile(folder, 'lf.rad2'));
assert(isequal([a0 a1 a01], [b0 b1 b01]));

% Written and read back: the taps to ten digits.
h = rand(128, 1) - 0.5;
tapsplit_write(fullfile(folder, 'h.rad2'), h);
[h0, h1] = tapsplit_read(fullfile(folder, 'h.rad2'));
assert(h0, h(1:2:end), -1e-9); assert(h1, h(2:2:end), -1e-9);

% Files tapsplit did not write: the error names the line, or the file as a whole.
bad = {"5.000000000e-001\r\n1.000000000e+000 \r\n2.000000000e+000 \r\n", ':1: not a radix-2 file'; ...
       "5.000000000e-001 \r\n1.00000000e+000 \r\n2.000000000e+000 \r\n", ':2: not a radix-2 file'; ...
       "0.5\n-0.25\n0.001\n", ':1: not a radix-2 file'; ...
       "5.000000000e-001 \r\n5.000000000e-001 \r\n5.000000000e-001 \r\n\r\n", ':4: not a radix-2 file'; ...
       "5.000000000e-001 \r\n5.000000000e-001 \r\n", 'bad.rad2: not a radix-2 file: 2 lines, not a multiple of three'; ...
       "", 'bad.rad2: not a radix-2 file: no line'; ...
       repmat("1.000000000e+000 \r\n", 1, 49152), ':49150: not a radix-2 file: more lines than the 49149'; ...
       [repmat("1.000000000e+000 \r\n", 1, 3), repmat('1', 1, 3e6)], ':4: not a radix-2 file'};
for k = 1:rows(bad)
  put_bytes(fullfile(folder, 'bad.rad2'), bad{k, 1});
  try
    tapsplit_read(fullfile(folder, 'bad.rad2'));
    error('test:no_error', 'case %d read', k);
  catch err
    assert(err.identifier, 'tapsplit:not_radix2');
    assert(! isempty(strfind(err.message, bad{k, 2})), err.message);
  end
end
% Nothing is read past the largest radix-2 file, 49149 lines: a device that
% never ends is refused at its first line.
try
  tapsplit_read('/dev/zero');
  error('test:no_error', '/dev/zero read');
catch err
  assert(err.identifier, 'tapsplit:not_radix2');
  assert(! isempty(strfind(err.message, '/dev/zero:1: not a radix-2 file')), err.message);
end
put_bytes(fullfile(folder, 'largest.rad2'), repmat("-1.000000000e+000 \r\n", 1, 49149));
[h0, h1, h01] = tapsplit_read(fullfile(folder, 'largest.rad2'));
assert(size(h0), [16383, 1]); assert(size(h01), [16383, 1]);
try
  tapsplit_read(fullfile(folder, 'missing.rad2'));
  error('test:no_error', 'a missing file read');
catch err
  assert(err.identifier, 'tapsplit:io');
  assert(! isempty(strfind(err.message, 'No such file or directory')), err.message);
end
assert(! isempty(strfind(evalc('help tapsplit_read'), 'read-back snippet')));
printf('tapsplit_read: all checks passed\n');
