# Quick start: `make run` builds and starts Tramelo, `make test` runs every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: run test bench screenshots build deps configure clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/tramelo

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Renders the main window on each tab, the auxiliary windows and the controls
# offscreen to PNG files under $(BUILD_DIR)/screenshots: the "*Screenshot*"
# cases of every test binary.
screenshots: build
	rm -rf $(BUILD_DIR)/screenshots
	cd $(BUILD_DIR)/tests && export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 TZ=Europe/Paris \
		TRAMELO_SCREENSHOTS_DIR=$(abspath $(BUILD_DIR))/screenshots && \
		for binary in tests_*; do \
			[ -f "$$binary" ] && [ -x "$$binary" ] && [ "$$binary" != tests_keychain ] || continue; \
			./$$binary --gtest_filter='*Screenshot*' --gtest_brief=1 || exit 1; \
		done
	@echo "Screenshots in $(BUILD_DIR)/screenshots"

bench: build
	scripts/run-benchmarks $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
