# The front door: `make run` plays the game, `make test` runs every test, `make soak` the long
# soaks. Each installs what is missing, then configures and builds in build/ (and build-asan/).
BUILD ?= build
ASAN  ?= build-asan
JOBS  ?= $(shell nproc)
# where `make install` puts the game: PREFIX/games, PREFIX/share/...
PREFIX ?= /usr/local
# ctest runs this many tests at once
TEST_JOBS ?= $(JOBS)
# a sanitizer report fails the test that made it
SANITIZERS = ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
             UBSAN_OPTIONS=print_stacktrace=1

.PHONY: run test soak soak-release soak-asan bench assets install deb format deps configure build \
        build-asan

# only the game is built; it reads its files relative to the working directory: the repository root
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target tolvo-racer
	./$(BUILD)/tolvo-racer

# every test, then every test again built with the sanitizers but for those labelled long (a
# whole game of six races, a whole race in a real window, every file broken seven ways, the
# broken race music one game at a time; and a race recorded and played back in real windows,
# which runs in the release build only), which `make soak` runs there; the soak among them is
# short
test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(TEST_JOBS)
	cd $(ASAN) && $(SANITIZERS) ctest --output-on-failure -j $(TEST_JOBS) -LE long

# the long runs, side by side: a million random frames in the release build; 100,000 and the
# tests labelled long with the sanitizers
soak: build build-asan
	$(MAKE) -j 2 --output-sync=target soak-release soak-asan

soak-release:
	cd $(BUILD) && TOLVO_SOAK_FRAMES=1000000 ctest --output-on-failure -R '^Soak\.'

soak-asan:
	cd $(ASAN) && $(SANITIZERS) TOLVO_SOAK_FRAMES=100000 ctest --output-on-failure -j 2 -R '^Soak\.|^Race\.AWholeGame|^window_stress_e2e$$|^bad_music_e2e$$|^bad_files_e2e$$'

# the benchmarks, then instructions per frame, the ratio to the plain way and the real game's
# start-up, CPU, memory and frame intervals in a window under Xvfb (about two minutes)
bench: build
	./$(BUILD)/bench/tolvo_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	bench/measure.sh $(BUILD)

# regenerate every picture and sound from the generators' source
assets: build
	./$(BUILD)/tools/artgen/artgen
	./$(BUILD)/tools/soundgen/soundgen

# the game, its files, desktop entry, icons and manual page under PREFIX (DESTDIR is honoured)
install: configure
	cmake --build $(BUILD) -j $(JOBS) --target tolvo-racer
	cmake --install $(BUILD) --prefix $(PREFIX)

# the Debian package, $(BUILD)/tolvo-racer_VERSION-1_ARCH.deb
deb: configure
	cmake --build $(BUILD) -j $(JOBS) --target tolvo-racer
	cd $(BUILD) && cpack -G DEB

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

deps:
	@scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# with the sanitizers only what the tests run: the game, the tests and the generators they call
build-asan: deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVO_SANITIZE=ON >/dev/null
	cmake --build $(ASAN) -j $(JOBS) --target tolvo-racer tolvo_tests
