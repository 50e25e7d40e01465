// arpg-tablepack <table.tsv> <output>: packs one TSV table into the table file format.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tablepack/TablePack.h"

// Exits with 2 for a wrong argument count, 1 when reading, packing or writing fails, and 0 on
// success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <table.tsv> <output>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path source = argv[1];
    const std::filesystem::path target = argv[2];
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tablepack: cannot read %s\n", source.c_str());
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        // Only the file name is passed, so parse errors start like "items.tsv:3:" without the
        // folder.
        const auto packed = arpg::tablepack::PackTsv(text, source.filename().string());
        std::error_code ec;
        // An error is ignored here, since a bare output name has no parent folder to create; a
        // folder that is really missing makes the open below fail.
        std::filesystem::create_directories(target.parent_path(), ec);
        // Written beside the target and renamed, so a failed run never leaves half a file.
        const std::filesystem::path temp = target.string() + ".tmp";
        {
            // The inner block closes the stream before the rename. A failed open also shows in the
            // check after the write.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
            if (!out) throw std::runtime_error("cannot write " + temp.string());
        }
        std::filesystem::rename(temp, target);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tablepack: %s\n", e.what());
        return 1;
    }
    return 0;
}
