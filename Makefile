# Thin front door over the CMake presets. `make play` and `make test` do all set-up.
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan
GAME := $(BUILD)/bin/quorvel-casino

.PHONY: all setup configure build play test test-asan rerecord-references bench bench-window screenshots fuzz monkey clean

all: build

setup:
	@scripts/setup.sh

configure: setup
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

play: build
	$(GAME) $(ARGS)

# In CI the tests run twice: in the normal build and in the sanitizer build.
test: build
	ctest --preset default -j $(JOBS)
ifeq ($(CI),true)
	@$(MAKE) --no-print-directory test-asan
endif

test-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The seeded replay checks (ctest label replay_reference) hold their ledgers and final profiles
# to tests/replays/expected/; on an intended change this writes those files from the current
# game. Commit the new files on their own, saying why they changed.
rerecord-references: build
	BACCARAT_RERECORD=1 ctest --preset default -L replay_reference -j $(JOBS)
	@git status --short tests/replays/expected

# Pictures to look at, in $(BUILD)/screenshots/: the app's scenes and replayed table sessions.
screenshots: build
	@cmake --build --preset default --target screenshots

# The off-screen benchmarks; bench_window needs a display and has its own target below.
bench: build
	@for b in $(BUILD)/bin/bench_*; do [ "$$b" = $(BUILD)/bin/bench_window ] && continue; \
	  echo "== $$b"; $$b; done

# The real game loop in a real window under Xvfb, on SDL's software and GL renderers: idle
# CPU and the game thread's CPU per frame, pinned to core BENCH_CPU for BENCH_SECONDS a screen.
BENCH_CPU ?= 2
BENCH_SECONDS ?= 20
bench-window: build
	xvfb-run -a -s "-screen 0 1920x1080x24" taskset -c $(BENCH_CPU) \
	  $(BUILD)/bin/bench_window --seconds $(BENCH_SECONDS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz

# Fuzzers (clang): FUZZ_SECONDS per target, on scratch copies of the seed corpora.
FUZZ_SECONDS ?= 60
fuzz: setup
	@scripts/fuzz.sh $(FUZZ_SECONDS)

# The monkey's long mode: MONKEY_EVENTS seeded random events (default a million) over the
# whole game with the Java sandbox host; the report goes to $(BUILD)/monkey-long-report.txt.
MONKEY_EVENTS ?= 1000000
MONKEY_SEED ?= 1
monkey: build
	MONKEY_EVENTS=$(MONKEY_EVENTS) MONKEY_SEED=$(MONKEY_SEED) $(BUILD)/bin/baccarat-monkey --report $(BUILD)/monkey-long-report.txt
