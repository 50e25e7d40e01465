// The main of every benchmark program: each file of the program registers its own report.
#include "support/BenchMain.h"

int main(int argc, char** argv) {
    return arpg::support::BenchMain(argc, argv);
}
