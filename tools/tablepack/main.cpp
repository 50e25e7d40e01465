// arpg-tablepack <table.tsv> <output>: packs one TSV table into the table file format.

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <table.tsv> <output>\n", argv[0]);
        return 2;
    }
    return 0;
}
