/*
 * Starts a child program with redirected standard streams, feeds its input, waits for it and
 * returns its exit status with the captured bytes. On Windows the runs meet in
 * start_with_command_text(), elsewhere in run_binary_in(). Both let the child write to files
 * rather than pipes, so it cannot block on output while the parent is still feeding input. The
 * parent has to close its write end of the input pipe before it waits, or a child that reads to
 * the end would never finish. PipeFeed and FifoFeed write to a named pipe in the background, and
 * their destructors end a writer that no reader came for.
 */
#include "process_runner.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace tapsplit::testing {

namespace fs = std::filesystem;

// Binary mode keeps line ends as the program wrote them. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The folder has to exist already, and a failure is not reported
// to the caller.
void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

#ifdef _WIN32

namespace {

// The TRUE lets a child process inherit the handles created with these attributes, which the
// redirected standard streams depend on.
SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};

// Returns INVALID_HANDLE_VALUE on failure, not null; the caller checks for it.
HANDLE inheritable_file(const std::string& name, DWORD access, DWORD disposition) {
    return CreateFileA(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Writes all of `bytes`, or as many as the reader takes before it goes away.
bool write_all(HANDLE handle, const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        DWORD wrote = 0;
        // WriteFile() takes a 32-bit length, so the size is capped before the cast. 150000 bytes
        // go out as 65536, 65536 and 18928 if each call takes its whole chunk; after a shorter
        // write the loop goes on from where it stopped.
        const DWORD chunk = left < 65536 ? static_cast<DWORD>(left) : 65536;
        if (!WriteFile(handle, p, chunk, &wrote, nullptr) || wrote == 0) return false;
        p += wrote;
        left -= wrote;
    }
    return true;
}

std::string binary_path() { return fs::path(TAPSPLIT_BINARY).make_preferred().string(); }

// The process id separates test programs running at once, the tick count separates runs that get
// the same id, and the counter separates calls within one tick.
std::string unique_name(const char* prefix) {
    static unsigned counter = 0;
    return prefix + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount()) + "-" +
           std::to_string(++counter);
}

}  // namespace

ScratchFolder::ScratchFolder() {
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = base / unique_name("tapsplit-test-");
        // CreateDirectoryA() fails when the name exists, so success means that the folder is new
        // and belongs to this object. Each further attempt gets another name from the counter.
        if (CreateDirectoryA(candidate.string().c_str(), nullptr)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("no scratch folder");
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // Windows removes no file marked read-only; a test may have marked one.
    for (fs::recursive_directory_iterator entry(path_, ignored), end; !ignored && entry != end;
         entry.increment(ignored)) {
        // A separate error code, because the loop stops once `ignored` is set: one file whose
        // permissions cannot be changed must not end the walk.
        std::error_code also_ignored;
        fs::permissions(entry->path(), fs::perms::owner_write, fs::perm_options::add, also_ignored);
    }
    fs::remove_all(path_, ignored);
}

fs::path ScratchFolder::operator/(const std::string& name) const {
    // The C++ library would read the bytes as UTF-8; the program's opens read them
    // in the ANSI code page.
    if (name.empty()) return path_ / name;
    const int size = static_cast<int>(name.size());
    // The first call, without a buffer, returns the number of wide characters needed; the second
    // fills them in. An empty name has to be dealt with before this, as MultiByteToWideChar()
    // treats a length of zero as an error.
    const int length = MultiByteToWideChar(CP_ACP, 0, name.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, name.data(), size, wide.data(), length);
    return path_ / wide;
}

std::string command_text_for(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += ' ';
        // Backslashes alone need no quotes, since they are special only before a double quote. An
        // empty word has to be written as a pair of quotes, or it would vanish from the command
        // line.
        if (!word.empty() && word.find_first_of(" \t\"") == std::string::npos) {
            text += word;
            continue;
        }
        text += '"';
        // A run of backslashes is held back until the next character shows whether it must be
        // doubled. For a\"b the one backslash before the quote becomes three, giving "a\\\"b".
        std::size_t backslashes = 0;
        for (const char c : word) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            // Before a quote, 2n backslashes give n and one more makes the quote a character.
            text.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
            text += c;
            backslashes = 0;
        }
        text.append(2 * backslashes, '\\');
        text += '"';
    }
    return text;
}

namespace {

ProcessResult start_with_command_text(const std::string& application, const std::string& command_text,
                                      const fs::path& folder, const std::string* input);

}  // namespace

ProcessResult run_program(const std::vector<std::string>& arguments, const fs::path& folder,
                          const std::string* input) {
    return run_binary(TAPSPLIT_BINARY, arguments, folder, input);
}

ProcessResult run_binary(const std::string& binary, const std::vector<std::string>& arguments,
                         const fs::path& folder, const std::string* input) {
    const std::string application = fs::path(binary).make_preferred().string();
    // Word 0 is the program's own name by convention, so the caller's arguments start at word 1.
    std::vector<std::string> words{application};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return start_with_command_text(application, command_text_for(words), folder, input);
}

ProcessResult run_command_text(const std::string& command_text, const fs::path& folder,
                               const std::string* input) {
    return start_with_command_text(binary_path(), command_text, folder, input);
}

namespace {

ProcessResult start_with_command_text(const std::string& application, const std::string& command_text,
                                      const fs::path& folder, const std::string* input) {
    // Has to outlive the child and both read_file() calls below; its destructor then removes the
    // captured files.
    ScratchFolder captured;
    const HANDLE out = inheritable_file((captured / "stdout").string(), GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err = inheritable_file((captured / "stderr").string(), GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE in = INVALID_HANDLE_VALUE;
    HANDLE feed = INVALID_HANDLE_VALUE;
    if (input != nullptr) {
        if (!CreatePipe(&in, &feed, &inherited, 0)) throw std::runtime_error("no pipe");
        // CreatePipe() made both ends inheritable. If the child inherited the write end too, its
        // standard input would never end, because it would hold that end open itself.
        SetHandleInformation(feed, HANDLE_FLAG_INHERIT, 0);
    } else {
        in = inheritable_file("NUL", GENERIC_READ, OPEN_EXISTING);
    }
    if (out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE || in == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot capture the standard streams");
    }

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    // CreateProcessA() takes a pointer to non-const text, so it gets a copy of its own with the
    // terminating zero.
    std::vector<char> text(command_text.begin(), command_text.end());
    text.push_back('\0');
    const std::string directory = folder.string();
    // The program to start comes from `application`, so word 0 of the text can be anything. Handle
    // inheritance has to be on for the three streams in `startup` to reach the child.
    const BOOL started = CreateProcessA(application.c_str(), text.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        directory.c_str(), &startup, &process);
    // The child has its own copies now. Were the parent to keep the read end of the pipe, writing
    // to a child that has gone would not fail and could block once the pipe is full.
    CloseHandle(in);
    CloseHandle(out);
    CloseHandle(err);
    if (!started) {
        if (feed != INVALID_HANDLE_VALUE) CloseHandle(feed);
        throw std::runtime_error("cannot start " + application);
    }
    if (feed != INVALID_HANDLE_VALUE) {
        // The result is ignored on purpose: a program may end without reading all of its input.
        // Closing the pipe afterwards is what marks the end of the input.
        write_all(feed, *input);
        CloseHandle(feed);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    ProcessResult result;
    // The program hands over one byte; anything larger is a crash code.
    result.status = code <= 255 ? static_cast<int>(code) : -1;
    result.out = read_file(captured / "stdout");
    result.err = read_file(captured / "stderr");
    return result;
}

}  // namespace

PipeFeed::PipeFeed(std::string bytes)
    : name_("\\\\.\\pipe\\" + unique_name("tapsplit-test-")), bytes_(std::move(bytes)) {
    // Created before the thread starts, so a reader can open name() as soon as the constructor
    // returns. The limit of one instance means that one reader at a time can be connected.
    pipe_ = CreateNamedPipeA(name_.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 65536, 0, 0,
                             nullptr);
    if (pipe_ == INVALID_HANDLE_VALUE) throw std::runtime_error("no named pipe");
    writer_ = std::thread([this] {
        const HANDLE pipe = static_cast<HANDLE>(pipe_);
        // A reader that came first is connected as well.
        const bool connected = ConnectNamedPipe(pipe, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED;
        // Set even if the connection failed, because the destructor only needs to know that the
        // writer is no longer waiting.
        answered_ = true;
        // Closing, not disconnecting: the reader gets what is still in the
        // pipe and then the end of the data.
        if (connected && write_all(pipe, bytes_)) FlushFileBuffers(pipe);
        CloseHandle(pipe);
    });
}

PipeFeed::~PipeFeed() {
    // Nobody came: become the reader ourselves, so that the writer ends.
    if (!answered_) {
        // Opening the pipe releases the writer from ConnectNamedPipe(). If a real reader gets
        // there first, this open fails and the writer has been released anyway.
        const HANDLE reader = CreateFileA(name_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (reader != INVALID_HANDLE_VALUE) CloseHandle(reader);
    }
    // The thread uses members of this object, and destroying a thread that has not been joined
    // would terminate the program.
    writer_.join();
}

#else

ScratchFolder::ScratchFolder() {
    // mkdtemp() overwrites the six X characters in place with a unique name and creates the folder
    // for its owner alone, so the pattern has to be a writable string.
    std::string pattern = (fs::temp_directory_path() / "tapsplit-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // A test may have made a file read-only; make it removable again.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    // Deleting a file takes write permission on its folder, not on the file, which is why the
    // permissions of path_ were extended. The error codes keep the destructor from throwing.
    fs::remove_all(path_, ignored);
}

// The bytes of the name are used as they are. An absolute `name` replaces the folder instead of
// being added to it.
fs::path ScratchFolder::operator/(const std::string& name) const { return path_ / name; }

ProcessResult run_program(const std::vector<std::string>& arguments, const fs::path& folder,
                          const std::string* input) {
    return run_binary(TAPSPLIT_BINARY, arguments, folder, input);
}

ProcessResult run_binary(const std::string& binary, const std::vector<std::string>& arguments,
                         const fs::path& folder, const std::string* input) {
    // A null variable name makes start_in() leave the environment alone.
    return run_binary_with_variable(binary, arguments, folder, input, nullptr, nullptr);
}

ProcessResult run_program_with_variable(const std::vector<std::string>& arguments, const fs::path& folder,
                                        const std::string* input, const char* variable, const char* value) {
    return run_binary_with_variable(TAPSPLIT_BINARY, arguments, folder, input, variable, value);
}

ProcessResult run_binary_with_variable(const std::string& binary, const std::vector<std::string>& arguments,
                                       const fs::path& folder, const std::string* input, const char* variable,
                                       const char* value) {
    // Holds pointers to the caller's input and texts, not copies; they stay valid because the run
    // is over when this call returns.
    Surroundings surroundings;
    surroundings.input = input;
    surroundings.variable = variable;
    surroundings.value = value;
    return run_binary_in(binary, arguments, folder, surroundings);
}

namespace {

void write_all(int descriptor, const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t wrote = write(descriptor, p, left);
        // On a non-blocking descriptor a full pipe gives EAGAIN. poll() then waits up to 100 ms
        // for room before the same bytes are tried again.
        if (wrote < 0 && errno == EAGAIN) {
            pollfd room{descriptor, POLLOUT, 0};
            poll(&room, 1, 100);
            continue;
        }
        // With SIGPIPE ignored, a reader that has gone shows up here as an error, and the rest of
        // the bytes is dropped quietly.
        if (wrote <= 0) break;
        p += wrote;
        left -= static_cast<std::size_t>(wrote);
    }
}

// Writes `bytes` again and again, `total` bytes in all (0: for ever), until
// the reader goes away.
void write_repeated(int descriptor, std::string_view bytes, std::size_t total) {
    // Whole copies of `bytes` are gathered into a block of at least 65536 bytes to save system
    // calls: 10 bytes make a block of 65540. `bytes` must not be empty, or the block would never
    // grow; the caller checks that.
    std::string block;
    while (block.size() < 65536) block.append(bytes);
    std::size_t written = 0;
    while (total == 0 || written < total) {
        std::size_t size = block.size();
        // Trims the last write to the total: 100000 bytes from a block of 65540 are written as
        // 65540 and 34460. The loop condition keeps the subtraction from wrapping around.
        if (total != 0 && total - written < size) size = total - written;
        const ssize_t wrote = write(descriptor, block.data(), size);
        if (wrote <= 0) return;
        written += static_cast<std::size_t>(wrote);
    }
}

// Waits until the reader has taken everything in the pipe (or has gone), and
// a moment more, so that its next read finds the pipe empty.
void wait_until_read(int read_end, pid_t child) {
    // Gives up after 3000 rounds of at least a millisecond each, so a program that stops reading
    // cannot hold this loop for ever.
    for (int i = 0; i < 3000; ++i) {
        int waiting = 0;
        if (ioctl(read_end, FIONREAD, &waiting) != 0 || waiting == 0) break;
        if (waitpid(child, nullptr, WNOHANG) != 0) break;
        usleep(1000);
    }
    usleep(200000);
}

// In the child: the standard descriptors as `surroundings` asks, then the program.
[[noreturn]] void start_in(const Surroundings& surroundings, const fs::path& folder, const int feed[2],
                           const std::string& out_path, const std::string& err_path,
                           std::vector<char*>& argv) {
    // Changing folder first makes relative paths below, the program's own included, count from
    // `folder`. Each step that fails has its own exit status from 120 to 125, which the test sees
    // as the program's status. _exit() skips the exit handlers and buffered output that the child
    // copied from the test process.
    if (chdir(folder.c_str()) != 0) _exit(120);
    if (surroundings.variable != nullptr && setenv(surroundings.variable, surroundings.value, 1) != 0)
        _exit(123);
    if (surroundings.file_size_limit != 0) {
        // The hard limit is set along with the soft one, so an unprivileged program cannot raise
        // it again. An ignored signal stays ignored through execv(), hence the reset of SIGXFSZ to
        // its default, which kills.
        const rlimit limit{surroundings.file_size_limit, surroundings.file_size_limit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    const char* input_file = surroundings.input_file.empty() ? "/dev/null" : surroundings.input_file.c_str();
    // A pipe takes precedence over an input file. An offset suits only the file: lseek() on a pipe
    // fails, and the child ends with status 124.
    const int in = feed[0] >= 0 ? feed[0] : open(input_file, O_RDONLY);
    if (in >= 0 && surroundings.input_offset != 0 && lseek(in, surroundings.input_offset, SEEK_SET) < 0)
        _exit(124);
    // Appends without truncating, so an output file that already has contents keeps them.
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) _exit(121);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // The program gets the standard descriptors and nothing else.
    for (const int spare : {in, out, err, feed[1]}) {
        // A descriptor from 0 to 2 is a standard stream by now and must stay open; the -1 of an
        // unused pipe is skipped by the same test. Closing feed[1] matters most, since the program
        // would otherwise keep its own input from ending.
        if (spare > 2) close(spare);
    }
    // Done after all opens, because open() takes the lowest free number and would fill the gap
    // again.
    if (surroundings.close_input) close(0);
    if (surroundings.close_output) close(1);
    if (surroundings.close_errors) close(2);
    // Returns only if the program could not be started, which then shows as status 122.
    execv(argv[0], argv.data());
    _exit(122);
}

// The wait status of `child`, or -1 once it has run `timeout_seconds` (0: no
// limit) and has been killed.
int wait_for(pid_t child, int timeout_seconds) {
    int wait_status = 0;
    if (timeout_seconds == 0) {
        waitpid(child, &wait_status, 0);
        return wait_status;
    }
    // Polls about every 10 ms, so a timeout of 2 seconds allows 200 rounds. A child still running
    // after that is killed and then waited for, so that no zombie process is left.
    for (int waited = 0; waited < timeout_seconds * 100; ++waited) {
        if (waitpid(child, &wait_status, WNOHANG) == child) return wait_status;
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

}  // namespace

ProcessResult run_binary_in(const std::string& binary, const std::vector<std::string>& arguments,
                            const fs::path& folder, const Surroundings& surroundings) {
    ScratchFolder captured;
    const std::string out_path =
        surroundings.output_file.empty() ? (captured / "stdout").string() : surroundings.output_file;
    const std::string err_path = (captured / "stderr").string();

    // A cross build's program runs through the same emulator as the tests.
#ifdef TAPSPLIT_LAUNCHER
    std::vector<std::string> words{TAPSPLIT_LAUNCHER, binary};
#else
    std::vector<std::string> words{binary};
#endif
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers refer to the strings in `words`, which must not change or move until the child
    // has started. execv() needs the null pointer at the end.
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // A program that stops reading early must not take the test down with it.
    std::signal(SIGPIPE, SIG_IGN);
    const bool fed =
        surroundings.input != nullptr || !surroundings.bursts.empty() || !surroundings.repeated.empty();
    // The -1 stands for no pipe: start_in() then opens a file for standard input, and a descriptor
    // marked this way is not closed.
    int feed[2] = {-1, -1};
    if (fed && pipe(feed) != 0) throw std::runtime_error("no pipe");
    // The flag belongs to the pipe, which the program's standard input shares.
    if (!surroundings.bursts.empty()) fcntl(feed[0], F_SETFL, fcntl(feed[0], F_GETFL) | O_NONBLOCK);

    const pid_t child = fork();
    if (child == 0) start_in(surroundings, folder, feed, out_path, err_path, argv);
    if (fed) {
        if (!surroundings.repeated.empty()) {
            // Only the program holds the read end, so that its going away ends the writing.
            close(feed[0]);
            feed[0] = -1;
            write_repeated(feed[1], surroundings.repeated, surroundings.repeated_total);
        }
        if (surroundings.input != nullptr) write_all(feed[1], *surroundings.input);
        for (std::size_t i = 0; i < surroundings.bursts.size(); ++i) {
            // The first burst needs no wait, as nothing precedes it. The parent's read end has to
            // stay open until the last burst, because wait_until_read() asks it how much is left.
            if (i > 0) wait_until_read(feed[0], child);
            write_all(feed[1], surroundings.bursts[i]);
        }
        if (feed[0] >= 0) close(feed[0]);
        // Ends the program's input, so it has to come before the wait below.
        close(feed[1]);
    }
    const int wait_status = wait_for(child, surroundings.timeout_seconds);

    ProcessResult result;
    // A program killed by a signal or by the timeout has no exit status and gives -1.
    result.status = wait_status != -1 && WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    if (surroundings.output_file.empty()) result.out = read_file(out_path);
    result.err = read_file(err_path);
    return result;
}

// The fork happens in the initializer: the parent stores the child's id and returns at once, while
// the child sees 0 and goes on. Its open() blocks until a reader opens the FIFO, and _exit() keeps
// it from running on into the test's code.
FifoFeed::FifoFeed(const fs::path& path, const std::string& bytes) : writer_(fork()) {
    if (writer_ != 0) return;
    const int fifo = open(path.c_str(), O_WRONLY);
    if (fifo >= 0) write_all(fifo, bytes);
    _exit(0);
}

FifoFeed::~FifoFeed() {
    // Ends a writer still blocked in open() or write(). One that has already finished keeps its
    // process id until waitpid() collects it, so the signal cannot reach another process.
    kill(writer_, SIGKILL);
    waitpid(writer_, nullptr, 0);
}

#endif

}  // namespace tapsplit::testing
