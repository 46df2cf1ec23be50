# The front door: `make run` plays the game, `make test` runs every test, `make soak` the long
# soaks, `make fuzz` the fuzz targets. Each installs what is missing (`make run`, `make install`
# and `make deb` only what building and playing need), then configures and builds in build/ (and
# build-asan/, build-fuzz/); `make windows-prefix` and `make windows` cross-build for Windows in
# build-windows/.
BUILD ?= build
ASAN  ?= build-asan
FUZZ  ?= build-fuzz
WINDOWS ?= build-windows
JOBS  ?= $(shell nproc)
# where `make install` puts the game: PREFIX/games, PREFIX/share/...
PREFIX ?= /usr/local
# ctest runs this many tests at once
TEST_JOBS ?= $(JOBS)
# seconds each fuzz target runs in `make fuzz`
FUZZ_SECONDS ?= 120
# a sanitizer report fails the test that made it
SANITIZERS = ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
             UBSAN_OPTIONS=print_stacktrace=1

# the fuzz targets (tests/fuzz/fuzz_NAME.cpp, seeds in tests/fuzz/corpus/NAME/) and the longest
# input each takes: a few times its largest seed, a records file, a command line, a settings file
FUZZ_TARGETS = ghost replay checks records options settings
FUZZ_MAX_LEN_replay   = 16384
FUZZ_MAX_LEN_ghost    = 16384
FUZZ_MAX_LEN_checks   = 32768
FUZZ_MAX_LEN_records  = 1024
FUZZ_MAX_LEN_options  = 512
FUZZ_MAX_LEN_settings = 1024
FUZZ_RUNS = $(addprefix fuzz-,$(FUZZ_TARGETS))

.PHONY: run test soak soak-release soak-asan fuzz $(FUZZ_RUNS) bench assets install deb format \
        deps deps-run configure configure-game build build-asan windows-prefix windows-probe windows \
        test-windows

# only the game is built; it reads its files relative to the working directory: the repository root
run: configure-game
	cmake --build $(BUILD) -j $(JOBS) --target tolvo-racer
	./$(BUILD)/tolvo-racer

# every test, then every test again built with the sanitizers but for those labelled long (a
# whole game of six races, a whole race in a real window, every file broken seven ways, the
# broken race music one game at a time; and a race recorded and played back in real windows and
# the picture turned sharp with the finest pictures loading, which run in the release build
# only), which `make soak` runs there; the soak among them is short
test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(TEST_JOBS)
	cd $(ASAN) && $(SANITIZERS) ctest --output-on-failure -j $(TEST_JOBS) -LE long

# the long runs, side by side: a million random frames in the release build; 100,000 and the
# tests labelled long with the sanitizers; then the fuzzing
soak: build build-asan
	$(MAKE) -j 2 --output-sync=target soak-release soak-asan
	$(MAKE) fuzz

soak-release:
	cd $(BUILD) && TOLVO_SOAK_FRAMES=1000000 ctest --output-on-failure -R '^Soak\.'

soak-asan:
	cd $(ASAN) && $(SANITIZERS) TOLVO_SOAK_FRAMES=100000 ctest --output-on-failure -j 2 -R '^Soak\.|^Race\.AWholeGame|^window_stress_e2e$$|^bad_music_e2e$$|^bad_files_e2e$$'

# Every parser of what comes from outside under libFuzzer with the sanitizers, built with clang
# in $(FUZZ)/: each target FUZZ_SECONDS, two at once, from a copy of its seed corpus (grown in a
# temporary folder, the checked-in one left as it is). A crash, an input over a second, a leak,
# a sanitizer report or a broken promise fails, keeping the input in $(FUZZ)/crashes/ and the
# run's output in $(FUZZ)/fuzz-NAME.log.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVO_FUZZ=ON >/dev/null
	cmake --build $(FUZZ) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	$(MAKE) -j 2 --output-sync=target $(FUZZ_RUNS)

$(FUZZ_RUNS): fuzz-%:
	@corpus=$$(mktemp -d) && cp tests/fuzz/corpus/$*/* $$corpus/ && mkdir -p $(FUZZ)/crashes && \
	UBSAN_OPTIONS=print_stacktrace=1 ./$(FUZZ)/tests/fuzz/fuzz_$* $$corpus \
	  -max_total_time=$(FUZZ_SECONDS) -timeout=1 -rss_limit_mb=2048 -max_len=$(FUZZ_MAX_LEN_$*) \
	  -print_final_stats=1 -artifact_prefix=$(CURDIR)/$(FUZZ)/crashes/$*- >$(FUZZ)/fuzz-$*.log 2>&1; \
	status=$$?; rm -rf $$corpus; \
	if [ $$status -ne 0 ]; then tail -n 60 $(FUZZ)/fuzz-$*.log; echo "fuzz_$*: failed"; exit 1; fi; \
	echo "fuzz_$*: $$(grep -o 'stat::number_of_executed_units: *[0-9]*' $(FUZZ)/fuzz-$*.log | grep -o '[0-9]*$$') inputs in $(FUZZ_SECONDS) s, nothing found"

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
install: configure-game
	cmake --build $(BUILD) -j $(JOBS) --target tolvo-racer
	cmake --install $(BUILD) --prefix $(PREFIX)

# the Debian package, $(BUILD)/tolvo-racer_VERSION-1_ARCH.deb
deb: configure-game
	cmake --build $(BUILD) -j $(JOBS) --target tolvo-racer
	cd $(BUILD) && cpack -G DEB

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# every package: the tests, benchmarks, fuzzing and generators too
deps:
	@scripts/install-deps test

# what building and playing the game need
deps-run:
	@scripts/install-deps run

# everything: a package missing stops it with the package's name
configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTOLVO_GAME_ONLY=OFF >/dev/null

# a fresh build folder for the game alone; one configured before keeps what it has (after
# `make test`, its tests stay there to run)
configure-game: deps-run
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release \
	  $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DTOLVO_GAME_ONLY=ON) >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# with the sanitizers only what the tests run: the game, the tests (the safe writer's wrapped calls
# too, and the X client the display's test drags with) and the generators they call
build-asan: deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVO_SANITIZE=ON >/dev/null
	cmake --build $(ASAN) -j $(JOBS) --target tolvo-racer tolvo_tests tolvo_safe_file_calls \
	  drag_from_gone

# Windows, cross-built with MinGW-w64: the libraries the game links and GoogleTest, built once from
# Debian's source packages into $(WINDOWS)/prefix (docs/windows.md)
WINDOWS_CMAKE = -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/dist/windows/toolchain.cmake \
                -DTOLVO_WINDOWS_PREFIX=$(abspath $(WINDOWS))/prefix -DCMAKE_BUILD_TYPE=Release
windows-prefix:
	@scripts/install-deps windows
	JOBS=$(JOBS) scripts/windows-prefix $(WINDOWS)

# the prefix's check: a program opening every one of its libraries, cross-built against it and run
# under Wine (in a Wine prefix of its own, $(WINDOWS)/wine) with SDL's dummy video and disk audio,
# from the repository root, whose font, icon and music it opens
windows-probe: windows-prefix
	cmake -S dist/windows/probe -B $(WINDOWS)/probe $(WINDOWS_CMAKE) >/dev/null
	cmake --build $(WINDOWS)/probe -j $(JOBS)
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$(WINDOWS)/probe/audio.raw \
	  scripts/wine-run $(WINDOWS)/wine $(WINDOWS)/probe/probe.exe

# the game for Windows, $(WINDOWS)/tolvo-racer.exe with its icon and version, and the player's zip
# $(WINDOWS)/tolvo-racer-windows-x64.zip (the game, its DLLs and files, a text with the keys its
# --help gives under Wine, the licences)
windows: windows-prefix
	cmake -S . -B $(WINDOWS) $(WINDOWS_CMAKE) -DTOLVO_GAME_ONLY=ON >/dev/null
	cmake --build $(WINDOWS) -j $(JOBS) --target tolvo-racer
	scripts/windows-zip $(WINDOWS)

# the unit tests cross-built in $(WINDOWS)/unit (tests/windows lists the files left out) and run
# under Wine as ctest runs them, one process each, in a Wine prefix of their own, $(WINDOWS)/wine-tests;
# then the zip's game end to end under Wine and Xvfb beside the Linux game ($(BUILD)), in
# $(WINDOWS)/wine-e2e $(SHOTS)
test-windows: windows configure-game
	cmake -S . -B $(WINDOWS)/unit $(WINDOWS_CMAKE) >/dev/null
	cmake --build $(WINDOWS)/unit -j $(JOBS) --target tolvo_tests
	cmake --build $(BUILD) -j $(JOBS) --target tolvo-racer
	scripts/test-windows $(WINDOWS)/unit $(WINDOWS)/prefix $(WINDOWS)/wine-tests $(TEST_JOBS)
	bash tests/windows/e2e.sh $(WINDOWS)/tolvo-racer-windows-x64.zip $(BUILD)/tolvo-racer $(WINDOWS)/wine-e2e $(SHOTS)
