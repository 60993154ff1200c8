# User entry points. Everything builds through the CMake presets.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PRESET ?= release
BIN := build/$(PRESET)/ironpaw

# Seconds per fuzz target and kill -9 runs for `make fuzz` (make test runs a short pass of both).
FUZZ_SECONDS ?= 300
KILL_RUNS ?= 300

# Where `make serve` serves the browser build.
PORT ?= 8000

.PHONY: deps build run test test-asan bench balance check-assets fuzz fuzz-build web serve test-web clean format

deps:
	@scripts/deps.sh

build:
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: deps build
	@$(BIN)

test: deps build fuzz-build
	@$(BIN) check-assets
	@ctest --preset $(PRESET) -j $(JOBS)
	@python3 tools/fuzz.py --seconds 3 --jobs $(JOBS)
	@$(MAKE) --no-print-directory test-web

test-asan: deps
	@$(MAKE) --no-print-directory PRESET=asan build
	@ctest --preset asan -j $(JOBS)

bench: deps build
	@for b in build/$(PRESET)/bench/bench_*; do $$b --benchmark_repetitions=9 --benchmark_report_aggregates_only=true; done
	@python3 tools/frame_bench.py --binary $(BIN)

balance: deps build
	@python3 tools/balance.py --binary $(BIN)

web:
	@scripts/deps.sh web
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS)

# The browser suite: the web build played in Debian's Chromium through Playwright. Skipped, and
# said so, only where the browser or its driver cannot be installed.
test-web: web
	@if ! scripts/deps.sh browser; then \
	  echo "test-web: SKIPPED the browser tests: Chromium could not be installed (scripts/deps.sh browser)"; \
	elif ! (cd tests/web && npm ci --no-audit --no-fund --silent); then \
	  echo "test-web: SKIPPED the browser tests: Playwright could not be installed from npm (tests/web)"; \
	else \
	  cd tests/web && node --test; \
	fi

serve: web
	@python3 tools/serve_web.py --port $(PORT) --directory build/web

fuzz-build: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

fuzz: deps build fuzz-build
	@python3 tools/fuzz.py --seconds $(FUZZ_SECONDS) --jobs $(JOBS)
	@IRONPAW_KILL_RUNS=$(KILL_RUNS) build/$(PRESET)/tests/ironpaw_tests --gtest_filter='DurabilityE2E.*'

check-assets: build
	@$(BIN) check-assets

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf build
