// arpg-server: the bundled local login and game server.

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"arpg-server: local login and game server for play and tests"};
    CLI11_PARSE(app, argc, argv);
    return 0;
}
