// The straightforward converter the real one is measured against: every
// coefficient read into a vector with iostreams, the sections printed with
// fprintf. Not part of the product; it exists only to be timed.
#include <cstdio>
#include <fstream>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) return 1;
    std::ifstream in(argv[1]);
    std::vector<double> taps;
    for (double v; in >> v;) taps.push_back(v);
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) return 1;
    for (std::size_t k = 0; k < taps.size(); k += 2) std::fprintf(out, "%14.9e \r\n", taps[k]);
    for (std::size_t k = 1; k < taps.size(); k += 2) std::fprintf(out, "%14.9e \r\n", taps[k]);
    for (std::size_t k = 0; k + 1 < taps.size(); k += 2)
        std::fprintf(out, "%14.9e \r\n", taps[k] + taps[k + 1]);
    return std::fclose(out) == 0 ? 0 : 255;
}
