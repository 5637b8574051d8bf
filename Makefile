# make deps   install the Debian packages the build and the tests need
# make run    build and start TAVO in the terminal on the sample data
# make run-mirk  build and start MIRK in a window on the sample data
# make test   build and run the whole suite (each test program also once shuffled), then
#             again with ASan and UBSan
# make fuzz   build the fuzz targets with clang and libFuzzer, run each FUZZ_SECONDS (20)
SHELL := /bin/bash
JOBS ?= $(shell nproc)
PACKAGES := g++ cmake make pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            libncurses-dev libsdl2-dev unifont libfreetype-dev fonts-liberation2 \
            xvfb xauth tmux locales libpng-dev
FUZZ_PACKAGES := clang libclang-rt-14-dev
FUZZ_SECONDS ?= 20
FUZZ_TARGETS := pupil_file analysis_file parameters line_readers font_file text_stream word_file stored_name result_file help_file trainer_words mirk_params \
                note_file terminal_bytes dos_paths free_text history_file trainer_result_analysis
# Largest input per target (target:bytes); a pupil error file of 300 records has 38968 bytes.
FUZZ_MAX_LEN := pupil_file:40000 analysis_file:40000
SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: deps fuzz-deps build build-asan run run-mirk test fuzz clean

deps:
	@dpkg -s $(PACKAGES) >/dev/null 2>&1 || { \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $(PACKAGES); }

fuzz-deps: deps
	@dpkg -s $(FUZZ_PACKAGES) >/dev/null 2>&1 || { \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $(FUZZ_PACKAGES); }

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $(JOBS)

build-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTM_SANITIZE=ON -DTM_BENCH=OFF >/dev/null
	cmake --build build-asan -j $(JOBS)

# Only TAVO and what ships beside it is built. Both programs run on the sample drive
# build/sample (tools/sample_drive.sh): the sample data, copied once so that what the programs
# write stays out of the source tree, with TAV_T, where MIRK saves and TAVO reads the
# results. TAVO's normal end has exit code 1.
run: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $(JOBS) --target tavo
	@tools/sample_drive.sh tavo; rc=$$?; [ $$rc -le 1 ] || { echo "tavo ended with exit code $$rc"; exit $$rc; }

# MIRK with what ships beside it (font file, word lists, help file), in a window, with its
# results in C:\TAV_T of the sample drive; its normal end has exit code 0.
run-mirk: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $(JOBS) --target mirk
	tools/sample_drive.sh mirk

# Each test program also runs once as a whole in a random order, so that a test that depends
# on what an earlier one left behind fails (the seed is in the log to repeat the order).
test: build build-asan
	@for dir in build build-asan; do \
	  for t in $$dir/tests/test_*; do \
	    [ -f $$t ] && [ -x $$t ] || continue; \
	    $$t --gtest_shuffle >$$t.shuffled.log 2>&1 || \
	      { grep -m1 'seed of' $$t.shuffled.log; tail -40 $$t.shuffled.log; exit 1; }; \
	  done; \
	  (cd $$dir && ctest --output-on-failure -j $(JOBS)) || exit 1; \
	done

# clang compiles a CP437 copy of the sources (build-fuzz/tree). Each target starts from its
# seed corpus and keeps what it finds in build-fuzz/corpus/<target>; a crash leaves its
# input in build-fuzz/crashes/.
fuzz: fuzz-deps
	fuzz/cp437_tree.sh build-fuzz/tree
	CXX=clang++ cmake -S build-fuzz/tree -B build-fuzz/build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTM_FUZZ=ON -DTM_BENCH=OFF >/dev/null
	cmake --build build-fuzz/build -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@mkdir -p build-fuzz/crashes
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t; \
	  echo "== $$t ($(FUZZ_SECONDS) s)"; \
	  max_len=$$(printf '%s\n' $(FUZZ_MAX_LEN) | sed -n "s/^$$t://p"); \
	  build-fuzz/build/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    $${max_len:+-max_len=$$max_len} \
	    -artifact_prefix=build-fuzz/crashes/$$t- -print_final_stats=1 \
	    build-fuzz/corpus/$$t fuzz/corpus/$$t 2>build-fuzz/$$t.log || \
	    { tail -40 build-fuzz/$$t.log; exit 1; }; \
	  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)|cov:' build-fuzz/$$t.log | tail -3; \
	done

clean:
	rm -rf build build-asan build-fuzz
