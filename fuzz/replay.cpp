// SPDX-License-Identifier: MIT
// Runs a fuzz target without a fuzzer, on every file named on the command
// line and every file in the folders named there, in the order of their
// names: so that each input of the corpus, and each that ever failed, is
// checked in every build, on every machine that the build is for.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret);

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::filesystem::path> fajlok;
    for (int k = 1; k < argc; ++k) {
        const std::filesystem::path eleres = argv[k];
        if (std::filesystem::is_directory(eleres)) {
            for (const auto& elem : std::filesystem::directory_iterator(eleres)) {
                fajlok.push_back(elem.path());
            }
        } else {
            fajlok.push_back(eleres);
        }
    }
    std::sort(fajlok.begin(), fajlok.end());
    for (const auto& eleres : fajlok) {
        std::ifstream f(eleres, std::ios_base::binary);
        const std::string be((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        if (!f) {
            std::fprintf(stderr, "replay: %s cannot be read\n", eleres.string().c_str());
            return 2;
        }
        // Named first, so that a failure below says which input it was.
        std::fprintf(stderr, "%s\n", eleres.string().c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(be.data()), be.size());
    }
    std::printf("%zu inputs replayed, each as expected\n", fajlok.size());
    return fajlok.empty() ? 2 : 0;
}
