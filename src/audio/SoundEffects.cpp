// Sound effects: nine WAV images read once at start-up and played from memory on one voice.
#include "core/Game.h"
#include "formats/ContentFile.h"

namespace {

// A missing, unreadable or oversized file leaves the buffer empty, and an empty buffer plays
// nothing.
std::vector<uint8_t> ReadSound(const Game& game, std::string_view fileName) {
    ContentFile file = ReadContentFile(game.ProgramPath(fileName), ContentCap::Sound);
    return file.Ok() ? std::move(file.Bytes) : std::vector<uint8_t>();
}

// One voice, and nothing at all while sound effects are off.
void Play(Game& game, const std::vector<uint8_t>& sound) {
    if (game.SoundOn) game.Host.PlaySound(sound);
}

} // namespace

void Game::LoadSoundEffects() {
    HitSound = ReadSound(*this, "hit.wav");
    Hit2Sound = ReadSound(*this, "hit2.wav");
    Hit3Sound = ReadSound(*this, "hit3.wav");
    BeamSound = ReadSound(*this, "beam.wav");
    SelectSound = ReadSound(*this, "select.wav");
    DecideSound = ReadSound(*this, "decide.wav");
    ItemSound = ReadSound(*this, "item.wav");
    WarnSound = ReadSound(*this, "warn.wav");
    UpSound = ReadSound(*this, "up.wav");
}

void Game::PlayHitSound() {
    Play(*this, HitSound);
}
void Game::PlayHit2Sound() {
    Play(*this, Hit2Sound);
}
void Game::PlayHit3Sound() {
    Play(*this, Hit3Sound);
}
void Game::PlayBeamSound() {
    Play(*this, BeamSound);
}
void Game::PlaySelectSound() {
    Play(*this, SelectSound);
}
void Game::PlayDecideSound() {
    Play(*this, DecideSound);
}
void Game::PlayItemSound() {
    Play(*this, ItemSound);
}
void Game::PlayWarnSound() {
    Play(*this, WarnSound);
}
void Game::PlayUpSound() {
    Play(*this, UpSound);
}
