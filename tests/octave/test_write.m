% tapsplit_write against the route it stands for: the guide's export,
% fprintf(fid, '%.17g\n', h), then the built tapsplit on that file, byte for
% byte, on random designs over the whole range of magnitudes; and every error
% with its identifier. Run by CTest with octave-cli (see CMakeLists.txt).
1;

function bytes = file_bytes(name)
  fid = fopen(name, 'r'); bytes = fread(fid, Inf, 'uint8=>char')'; fclose(fid);
end

function put_bytes(name, bytes)
  fid = fopen(name, 'w'); fwrite(fid, bytes); fclose(fid);
end

% The two-step route: h exported with `form`, then the built tapsplit.
% Returns its exit status and the radix-2 bytes ('' when none).
function [status, bytes] = two_steps(h, form, folder)
  source = fullfile(folder, 'h.txt'); destination = fullfile(folder, 'h.rad2');
  if exist(destination, 'file'), delete(destination); end
  fid = fopen(source, 'w'); fprintf(fid, form, h); fclose(fid);
  [status, ~] = system(sprintf('"%s" "%s" "%s" 2>&1', getenv('TAPSPLIT_BINARY'), source, destination));
  bytes = '';
  if exist(destination, 'file'), bytes = file_bytes(destination); end
end

function h = design(taps, low, high)
  h = (1 + 9 * rand(taps, 1)) .* 10 .^ randi([low, high], taps, 1) .* sign(rand(taps, 1) - 0.5);
  h(rand(taps, 1) < 0.05) = 0;
end

function expect_error(identifier, text, varargin)
  try
    tapsplit_write(varargin{:});
  catch err
    assert(err.identifier, identifier);
    assert(! isempty(strfind(err.message, text)), sprintf('%s: "%s" lacks "%s"', identifier, err.message, text));
    return;
  end
  error('test:no_error', 'no error %s', identifier);
end

folder = tempname(); mkdir(folder);
confirm_recursive_rmdir(false);
cleanup = onCleanup(@() rmdir(folder, 's'));
out = fullfile(folder, 'out.rad2');
rand('seed', 19);

% Random designs over many magnitudes: the same bytes as the two steps, or
% the same overflow, in every round.
ranges = [-3 0; -20 5; -300 -290; 290 300; -307 307; -320 -310];
rounds = 0;
for r = 1:rows(ranges)
  for k = 1:50
    h = design(2 * randi([1 40]), ranges(r, 1), ranges(r, 2));
    [status, expected] = two_steps(h, '%.17g\n', folder);
    if status == 0
      tapsplit_write(out, h');
      assert(strcmp(file_bytes(out), expected), sprintf('range %d round %d', r, k));
    else
      assert(status, 132);
      expect_error('tapsplit:overflow', 'overflows the double range', out, h);
    end
    rounds++;
  end
end
printf('%d random designs: the bytes of fprintf %%.17g and tapsplit\n', rounds);

% The shipped example, as a row (fir1 returns one) and as a column.
examples = getenv('TAPSPLIT_EXAMPLES');
h = load(fullfile(examples, 'lowpass64.txt'));
shipped = file_bytes(fullfile(examples, 'lowpass64.rad2'));
tapsplit_write(out, h'); assert(strcmp(file_bytes(out), shipped));
tapsplit_write(out, h); assert(strcmp(file_bytes(out), shipped));

% Other classes go through their doubles, as fprintf prints them.
h = design(64, -5, 5);
for given = {single(h), single(h)', int32(round(h * 1e4)), logical(round(rand(8, 1)))}
  [status, expected] = two_steps(given{1}, '%.17g\n', folder);
  assert(status, 0);
  tapsplit_write(out, given{1}); assert(strcmp(file_bytes(out), expected), class(given{1}));
end

% The Python module's route, numpy's '%.18e' text, gives the same bytes: a
% 17-significant-digit round-trip text lies at most about 0.45 units in the
% last place from its double, and a 19-digit text cut to the 18 digits
% tapsplit reads within about 0.05, so the few 64-bit roundings of its reading
% cannot cross a midpoint and each text reads back as the very double.
for k = 1:20
  h = design(2 * randi([1 40]), -300, 300) / 1e8;
  [status, expected] = two_steps(h, '%.18e\n', folder);
  assert(status, 0);
  tapsplit_write(out, h); assert(strcmp(file_bytes(out), expected));
end
h = [2^-1074; 2^-1022; realmax / 2; 1 + eps; 1 - eps / 2; 0.1; 1e-320; 2^-28];
[~, expected] = two_steps(h, '%.18e\n', folder);
tapsplit_write(out, h); assert(strcmp(file_bytes(out), expected));

% 'pad' appends one 0.
h = design(63, -3, 0);
[~, expected] = two_steps([h; 0], '%.17g\n', folder);
tapsplit_write(out, h, 'pad'); assert(strcmp(file_bytes(out), expected));
tapsplit_write(out, [h; 1], 'pad'); [~, even] = two_steps([h; 1], '%.17g\n', folder);
assert(strcmp(file_bytes(out), even));

% Every error, with its identifier and the converter's own message; the
% existing file is left as it was after each.
put_bytes(out, 'as it was');
expect_error('tapsplit:odd', '3 taps, an odd count, which tapsplit refuses: "Error: # of taps and filter coeff. must be even!" (status 1)', out, [1 2 3]);
expect_error('tapsplit:empty', 'no taps, which tapsplit refuses: "Error: input file is empty" (status 1)', out, []);
expect_error('tapsplit:empty', 'no taps', out, zeros(1, 0), 'pad');
expect_error('tapsplit:too_many', '32768 taps, more than the 32766 tapsplit takes: "Error: # of taps exceeds 32766!"', out, zeros(32768, 1));
expect_error('tapsplit:too_many', '32768 taps', out, zeros(32767, 1), 'pad');
expect_error('tapsplit:nan', 'h(3) is NaN: fprintf writes ''NaN'', which tapsplit refuses: "Error: flt pnt number not found: line=NaN" (status 1)', out, [1 2 NaN 4]);
expect_error('tapsplit:nan', 'h(1) is NaN', out, [NA 2]);
expect_error('tapsplit:inf', 'h(2) is -Inf: fprintf writes ''-Inf''', out, [1 -Inf]);
expect_error('tapsplit:inf', 'h(1) is Inf', out, [Inf 1]);
expect_error('tapsplit:overflow', 'the sum of pair 2, h(3) + h(4) = 1e+308 + 1e+308, overflows the double range; tapsplit stops there: "run-time error M6104: MATH - floating-point error: overflow" (status 132)', out, [1 2 1e308 1e308]);
expect_error('tapsplit:not_vector', 'h is a 2x2 matrix', out, eye(2));
expect_error('tapsplit:not_real', 'not cell', out, {1, 2});
expect_error('tapsplit:not_real', 'not char', out, '12');
expect_error('tapsplit:not_real', 'h holds complex numbers: the taps must be real', out, [1 + 2i, 3]);
expect_error('tapsplit:not_real', 'complex numbers', out, [1 2i]);
expect_error('tapsplit:not_real', 'complex numbers', out, single([1i 2]));
expect_error('tapsplit:not_pad', 'can only be ''pad''', out, [1 2 3], 'pas');
assert(strcmp(file_bytes(out), 'as it was'));
expect_error('tapsplit:io', 'cannot write', fullfile(folder, 'no folder', 'h.rad2'), [1 2]);
expect_error('tapsplit:io', 'cannot write', folder, [1 2]);
expect_error('tapsplit:not_file_name', 'must be a file name', 3, [1 2]);
expect_error('Octave:invalid-fun-call', 'Invalid call', out);
assert(! exist(fullfile(folder, 'new.rad2'), 'file'));

% The help text names the export it matches.
text = evalc('help tapsplit_write');
assert(! isempty(strfind(text, 'fprintf (fid, ''%.17g\n'', h)')));
assert(! isempty(strfind(text, 'tapsplit:overflow')));
% It says what the README and the tests say of the two routes: the same bytes.
assert(! isempty(strfind(text, 'gives the same bytes for the same taps')));
assert(isempty(strfind(text, 'other bytes')));
printf('tapsplit_write: all checks passed\n');
