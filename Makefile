# The front door: `make run` plays the game, `make test` runs every test.
# Both install what is missing, then configure and build in build/.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: run test bench assets format deps build

# the game reads its files relative to the working directory: the repository root
run: build
	./$(BUILD)/tolvo-racer

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@if [ -x $(BUILD)/bench/tolvo_bench ]; then ./$(BUILD)/bench/tolvo_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; \
	else echo "No benchmarks yet."; fi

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
