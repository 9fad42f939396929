/*
 * Hands the command line to ProgramMain and returns its exit status.
 */
#include "ui/program_main.h"

int main(int argc, char** argv) { return vantrel::ProgramMain(argc, argv); }
