# The harnesses: name (<name>_fuzz.cpp, seeds in corpus/<name>/), the libraries each links and
# further seeds. The including build defines orvane_fuzzer: a libFuzzer program in the fuzz
# build (fuzz/CMakeLists.txt), a replay of the seeds in the sanitizer build of the tests.
orvane_fuzzer(record_lines LIBS orvane_repair orvane_memory)

file(GLOB reg_fixtures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fixtures/*.reg)
orvane_fuzzer(reg_file LIBS orvane_test_support SEEDS ${reg_fixtures})
orvane_fuzzer(profiles_ini LIBS orvane_cleaners orvane_memory)
orvane_fuzzer(row_format LIBS orvane_cleaners)
orvane_fuzzer(version_info LIBS orvane_core)
orvane_fuzzer(path_rules LIBS orvane_scan orvane_memory orvane_test_support)
orvane_fuzzer(local_state LIBS orvane_cleaners orvane_memory)
orvane_fuzzer(release_manifest LIBS orvane_update)
