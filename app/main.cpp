/*
 * Hands the arguments to runMovrik and returns its exit status.
 */
#include "Movrik.h"

int main(int argc, char* argv[]) {
    return movrik::runMovrik(argc, argv);
}
