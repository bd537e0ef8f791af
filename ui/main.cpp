/*
 * Starts the program by passing the command line to Shell::Main and returning its exit code.
 */
#include "ui/shell.h"

int main(int argc, char* argv[]) { return quillmor::Shell::Main(argc, argv); }
