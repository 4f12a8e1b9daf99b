/*
 * Prints the program's name and reports success, reading no arguments.
 */
#include <cstdio>

int main() {
    std::puts("vaultline");
    return 0;
}
