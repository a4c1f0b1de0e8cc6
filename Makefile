# The README's two commands: `make run` and `make test`; `make bench` for the benchmarks,
# `make deb` for the Debian package.
BUILD   ?= build
ASAN    ?= build-asan
FUZZ    ?= build-fuzz
# Seconds each fuzz target runs: `make fuzz FUZZ_TIME=900`.
FUZZ_TIME ?= 600
JOBS    ?= $(shell nproc)
CONFIG  = -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps deps-ide deps-deb build ide run deb test test-asan fuzz fuzz-build bench format clean

deps:
	@scripts/install-deps

deps-ide:
	@scripts/install-deps --ide

deps-deb:
	@scripts/install-deps --deb

build: deps
	@cmake -S . -B $(BUILD) $(CONFIG) -DZQE_TESTS=ON >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

# Only what the IDE needs: its packages, the two programs and the help book.
ide: deps-ide
	@cmake -S . -B $(BUILD) $(CONFIG) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) --target zqe zq ayuda

run: ide
	$(BUILD)/zqe $(FILE)

# zqe_VERSION_amd64.deb in this folder, checked by lintian.
deb: deps-deb ide
	@deb=$$(scripts/make-deb $(BUILD) .) && lintian --fail-on error $$deb && echo $$deb

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory fuzz FUZZ_TIME=20

# Every test once more, built with the sanitizers. The toolkit keeps allocations alive until
# the process ends, so leak reports are off for the window tests.
test-asan: deps
	@cmake -S . -B $(ASAN) $(CONFIG) -DZQE_SANITIZE=ON -DZQE_GUI=ON >/dev/null
	@cmake --build $(ASAN) -j$(JOBS)
	ctest --test-dir $(ASAN) --output-on-failure -j$(JOBS) -L 'core|compiler'
	ASAN_OPTIONS=detect_leaks=0 ctest --test-dir $(ASAN) --output-on-failure -j$(JOBS) -L gui

# The fuzz targets, built with clang's libFuzzer and the sanitizers in their own folder.
fuzz-build: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ) $(CONFIG) -DZQE_FUZZ=ON -DZQE_GUI=OFF >/dev/null
	@cmake --build $(FUZZ) -j$(JOBS) --target fuzz_compile fuzz_run fuzz_object fuzz_argv fuzz_exercise zq

fuzz: fuzz-build
	@scripts/fuzz $(FUZZ) $(FUZZ_TIME)

bench: build
	@bench/run $(BUILD)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ)
