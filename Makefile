# The front door: `make run` plays the game, `make test` runs every test.
# Both install what is missing, then configure and build in build/.
BUILD ?= build
ASAN  ?= build-asan
JOBS  ?= $(shell nproc)
# a sanitizer report fails the test that made it
SANITIZERS = ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
             UBSAN_OPTIONS=print_stacktrace=1

.PHONY: run test bench assets format deps build build-asan

# the game reads its files relative to the working directory: the repository root
run: build
	./$(BUILD)/tolvo-racer

# every test, then every test again built with the sanitizers
test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN) && $(SANITIZERS) ctest --output-on-failure -j $(JOBS)

# the benchmarks, then instructions per frame, the ratio to the plain way and the real game's
# start-up, CPU, memory and frame intervals in a window under Xvfb (about two minutes)
bench: build
	./$(BUILD)/bench/tolvo_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	bench/measure.sh $(BUILD)

# regenerate every picture and sound from the generators' source
assets: build
	./$(BUILD)/tools/artgen/artgen
	./$(BUILD)/tools/soundgen/soundgen

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVO_SANITIZE=ON >/dev/null
	cmake --build $(ASAN) -j $(JOBS)
