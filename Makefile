# The front door: `make run` plays, `make test` builds and runs every test on a fresh Debian 12 machine.
PRESET ?= $(if $(CI),ci,default)
JOBS ?= $(shell nproc)
SUDO := $(if $(filter 0,$(shell id -u)),,sudo)
PACKAGES := $(shell grep -v '^\#' packages.txt)

.PHONY: deps configure build test asan tsan run screenshots format bench fuzz packs service bench-service clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing: $$missing"; \
		$(SUDO) apt-get update -q && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q $$missing; \
	fi

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

asan:
	$(MAKE) test PRESET=asan

# The tests whose code runs on worker threads (the card choice, the background player, LAN games with
# computer seats) under ThreadSanitizer. Only their targets are built: the rest runs on one thread.
tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS) --target ai_tests lan_game_tests gif_tests
	ctest --preset tsan -R '^(card_choice_threads_tests|expert_threads_tests|lan_game_tests|gif_tests)$$'

run: build
	./build/$(PRESET)/src/app/vexlar4

# The README's pictures, made by the real program playing a game by itself in a scratch game folder.
SHOT_DIR := build/screenshots
screenshots: build
	rm -rf $(SHOT_DIR) && mkdir -p $(SHOT_DIR) docs/screenshots
	QT_QPA_PLATFORM=offscreen ./build/$(PRESET)/src/app/vexlar4 --data-dir $(SHOT_DIR)/game --seed 5 \
		--window-size 3 --autoplay --fast --quit-after-games 1 --screenshot-dir $(SHOT_DIR)
	cp $(SHOT_DIR)/menu.png docs/screenshots/main-menu.png
	cp $(SHOT_DIR)/game1-deal07-trick.png docs/screenshots/deal-in-progress.png
	cp $(SHOT_DIR)/game1-deal16.png docs/screenshots/end-of-game.png

format:
	find src server tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) | xargs clang-format -i

bench: build
	./build/$(PRESET)/bench/vexlar4-bench

# Each reader of the program's files (and of the game service's replies) under libFuzzer for FUZZ_SECONDS seconds (clang, its own build tree).
FUZZ_SECONDS ?= 60
fuzz: deps
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVEXLAR_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS)
	for t in fuzz_options fuzz_player_file fuzz_history fuzz_lan fuzz_service_reply fuzz_service_request; do \
		mkdir -p build/fuzz/corpus/$$t && \
		./build/fuzz/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -timeout=5 -rss_limit_mb=2048 build/fuzz/corpus/$$t \
			tests/settings/data tests/records/data || exit 1; \
	done

# Every resource pack (card faces and backs, backgrounds, window graphics, card voices), built and copied into
# the shared folder where the game finds them, or into PACKS_DIR.
PACKS_DIR ?= $(or $(XDG_DATA_HOME),$(HOME)/.local/share)/qiv-games
packs: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target vexlar_packs_all
	mkdir -p "$(PACKS_DIR)"
	cp build/$(PRESET)/packs/*.dll "$(PACKS_DIR)/"

# The game service in the foreground with its defaults (127.0.0.1:25680, data in
# ~/.local/share/qiv-games/service/), serving the packs `make packs` built from its download folder.
SERVICE_DATA ?= $(or $(XDG_DATA_HOME),$(HOME)/.local/share)/qiv-games/service
service: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target vexlar4-service vexlar_music_folder
	mkdir -p "$(SERVICE_DATA)/downloads" "$(SERVICE_DATA)/musik"
	if ls build/$(PRESET)/packs/*.dll >/dev/null 2>&1; then cp build/$(PRESET)/packs/*.dll "$(SERVICE_DATA)/downloads/"; fi
	cp src/extras/radio/data/QivRadio.rad "$(SERVICE_DATA)/downloads/"
	cp build/$(PRESET)/musik/* "$(SERVICE_DATA)/musik/"
	./build/$(PRESET)/server/vexlar4-service --data "$(SERVICE_DATA)"

# The service against nginx under wrk (bench/service/run.py says what it measures): a Release build in its own
# tree. Never a test: the figures depend on the machine.
bench-service: deps
	cmake -S . -B build/bench-service -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXLAR_BENCH=OFF
	cmake --build build/bench-service -j $(JOBS) --target vexlar4-service
	python3 bench/service/run.py build/bench-service/server/vexlar4-service

clean:
	rm -rf build
