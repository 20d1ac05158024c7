#include "process_runner.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tapsplit::testing {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "tapsplit-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // A test may have made a file read-only; make it removable again.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

ProcessResult run_program(const std::vector<std::string>& arguments, const fs::path& folder,
                          const std::string* input) {
    ScratchFolder captured;
    const std::string out_path = (captured / "stdout").string();
    const std::string err_path = (captured / "stderr").string();

    std::vector<std::string> words{TAPSPLIT_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // A program that stops reading early must not take the test down with it.
    std::signal(SIGPIPE, SIG_IGN);
    int feed[2] = {-1, -1};
    if (input != nullptr && pipe(feed) != 0) throw std::runtime_error("no pipe");

    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(120);
        int in = input != nullptr ? feed[0] : open("/dev/null", O_RDONLY);
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0) _exit(121);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (input != nullptr) close(feed[1]);
        execv(argv[0], argv.data());
        _exit(122);
    }
    if (input != nullptr) {
        close(feed[0]);
        const char* p = input->data();
        std::size_t left = input->size();
        while (left > 0) {
            const ssize_t wrote = write(feed[1], p, left);
            if (wrote <= 0) break;
            p += wrote;
            left -= static_cast<std::size_t>(wrote);
        }
        close(feed[1]);
    }
    int wait_status = 0;
    waitpid(child, &wait_status, 0);

    ProcessResult result;
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    result.out = read_file(out_path);
    result.err = read_file(err_path);
    return result;
}

}  // namespace tapsplit::testing
