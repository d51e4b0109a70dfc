# The program's command line: --help and --version without a display, a bad
# option, and playlist files handed to the running copy.
wavoria_add_test(tst_commandline SOURCES tst_commandline.cpp LABELS app TIMEOUT 120)
add_dependencies(tst_commandline wavoria)
