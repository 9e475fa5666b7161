#pragma once
// The game object: every piece of game state, and every routine of the game as a member
// function. Declarations are grouped by subsystem; each group is defined in the folder named in
// its heading. Nothing here knows about SDL: the machine is reached through Platform.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Entities.h"
#include "core/Random.h"
#include "core/ScreenDriver.h"
#include "core/StagePhases.h"
#include "core/StageTable.h"
#include "input/InputRecorder.h"
#include "platform/Platform.h"
#include "platform/Surface.h"
#include "score/WindowTexts.h"

// ------------------------------------------------------------------ screen-local values
// One small struct per screen (src/screens/), held by Game. Fields() lists every value for the
// state dump, right beside the values, so nothing a screen keeps escapes a replay.
struct TitleState {
    int16_t TitleCursor = 0; // 0 GAME START, 1 OPTION, 2 BOSS MODE
    int16_t RevealStep = 0;  // 0..99 the picture is being revealed; 100, then 101: the menu
    template <typename F> void Fields(F&& f) const {
        f("TitleCursor", TitleCursor);
        f("RevealStep", RevealStep);
    }
};

struct OptionState {
    int16_t OptionCursor = 0; // 0..7
    template <typename F> void Fields(F&& f) const { f("OptionCursor", OptionCursor); }
};

struct ExtraOptionState {
    int16_t ExtraCursor = 0; // 0..14; 14 is EXIT
    int16_t ExtraShown = 0;  // bit i: entry i is unlocked (worked out on entry)
    template <typename F> void Fields(F&& f) const {
        f("ExtraCursor", ExtraCursor);
        f("ExtraShown", ExtraShown);
    }
};

struct ShipSelectionState {
    int16_t SelectedShip = 1; // 0..3
    int16_t ShipAnim = 0;     // 0..100, from 0 again whenever the choice changes
    int16_t CaptionPhase = 0; // 0..71
    int16_t ColumnPhase = 0;  // 0..199
    bool SelectCancelled = false;
    template <typename F> void Fields(F&& f) const {
        f("SelectedShip", SelectedShip);
        f("ShipAnim", ShipAnim);
        f("CaptionPhase", CaptionPhase);
        f("ColumnPhase", ColumnPhase);
        f("SelectCancelled", SelectCancelled);
    }
};

struct ContinueState {
    int16_t AcceptTimer = 0; // 0: not taken; from 1 once taken, the screen ends at 150
    int16_t CountDigit = 10; // 10 down to 0; the digit shown is one less
    int16_t CountFrame = 0;  // frames since the last count step
    std::array<int16_t, 3> SlotFace{};
    template <typename F> void Fields(F&& f) const {
        f("AcceptTimer", AcceptTimer);
        f("CountDigit", CountDigit);
        f("CountFrame", CountFrame);
        f("SlotFace", SlotFace);
    }
};

struct GameOverState {
    int16_t OverStep = 0; // 0..130
    template <typename F> void Fields(F&& f) const { f("OverStep", OverStep); }
};

struct AllClearState {
    int16_t ClearStep = 0;    // frames since the screen opened
    int16_t RestLeft = 0;     // lives still to be paid
    int32_t EraseLeft = 0;    // erased enemy shots still to be paid
    int16_t ClosingDelay = 0; // 0: counting; from 1 once it is over, the screen closes at 200
    template <typename F> void Fields(F&& f) const {
        f("ClearStep", ClearStep);
        f("RestLeft", RestLeft);
        f("EraseLeft", EraseLeft);
        f("ClosingDelay", ClosingDelay);
    }
};

struct StaffRollState {
    int16_t RollFrame = 0; // 0..1599: page RollFrame / 200, phase RollFrame % 200
    template <typename F> void Fields(F&& f) const { f("RollFrame", RollFrame); }
};

struct NameEntryState {
    std::array<uint8_t, 3> NameLetters{65, 65, 65}; // character codes
    int16_t LetterPos = 0;                          // 0..2 the letter being chosen; 3: all chosen
    int16_t EntryRank = 0;                          // the place being named, 0 = best
    template <typename F> void Fields(F&& f) const {
        f("NameLetters", NameLetters);
        f("LetterPos", LetterPos);
        f("EntryRank", EntryRank);
    }
};

struct HighScoreViewState {
    int16_t ViewPhase = 0;  // 0 the mode menu, 1 a table
    int16_t ViewCursor = 0; // mode menu: 0 NORMAL MODE, 1 BOSS MODE, 2 EXIT; table: the ship
    int16_t ViewMode = 0;   // 0 normal game, 1 boss mode
    int16_t SlideStep = 0;  // 0..30 the table slides in
    template <typename F> void Fields(F&& f) const {
        f("ViewPhase", ViewPhase);
        f("ViewCursor", ViewCursor);
        f("ViewMode", ViewMode);
        f("SlideStep", SlideStep);
    }
};

struct ReplayListState {
    int16_t ListCursor = 0; // the row chosen
    template <typename F> void Fields(F&& f) const { f("ListCursor", ListCursor); }
};

// Screens that follow one another when a game ends, each built in one place (GameFlow.cpp).
enum class ScreenSequence {
    GameEnd,            // ranking, game over, title
    AllClearThenEnd,    // all clear, then the game end
    AllClearThenStage6, // all clear, staff roll, then the extra stage
    BossModeCleared,    // all clear, staff roll, then the game end
};

class InputPlayback;

class Game : private KeyDownListener {
  public:
    // programDirectory: where sheets, stages, music and sounds are read from.
    Game(Platform& host, std::string programDirectory, uint64_t seed);
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // ===================================================================== core/ (Game.cpp)
    // The one loop: pumps events, runs a frame of the current screen, presents, paces. Returns
    // when the program ends, or after maxFrames loop iterations when maxFrames > 0.
    void Run(long long maxFrames = 0);
    // Runs one iteration of the one loop. Returns false once the program has ended.
    bool RunOneFrame();
    // The parts of an iteration, for a game run inside another one's loop (a replay being
    // watched): the loop frame starts, then the current screen runs its frame. False when the
    // screen handed over (no wait follows); screen is the one that ran.
    void StartLoopFrame();
    bool StepScreens(Screen*& screen);
    // The window's key-down events come to this game (a game takes them when it is made).
    void ListenForKeys();
    double Random() { return Rng.Next(); }
    // A file the game cannot run without is missing or damaged: tell the player and end, with exit
    // status 1.
    void Fatal(std::string_view message);
    // Fatal, naming the file (of a kind: "picture", "stage", ...), its folder and why.
    void FatalFile(std::string_view kind, std::string_view fileName, std::string_view why);
    std::string ProgramPath(std::string_view fileName) const;

    // ------------------------------------------------------- start-up and shutdown (StartUp.cpp)
    bool StartUp();
    void ShutDown();

    // Music closed, the loop told to end (the record is saved by the screens that change it).
    void QuitProgram();

    // ------------------------------------------------------ field drawing (FieldDrawing.cpp)
    // A sprite of the play field (mask h pixels below the image), narrowed so nothing reaches
    // x >= 320: mask and image when drawing, the mask alone when erasing.
    void FieldSprite(const Surface& sheet, int x, int y, int w, int h, int sx, int sy, bool draw);
    // A colour disc on the play field, with whatever spills over the panel painted black again.
    void FieldDisc(int x, int y, int radius, uint32_t colour);
    // Filled circle whose outline and inside share one colour.
    void FilledCircle(int X, int Y, int Radius, uint32_t Colour);
    // Paints the panel side (x >= 320) of a shape black again, up to its right edge.
    void CoverHud(int Right, int Top, int Bottom);

    // ------------------------------------------------------ frame loop (FrameLoop.cpp)
    void RunFrameLoop(); // enters the play screen
    void PlayFrame();    // one frame of the play screen, after events were pumped
    void PlayAfterWait();
    void UpdateStarField();
    void RespawnStar(StarRecord& star);

    // ------------------------------------------------------ game flow (GameFlow.cpp)
    void NextStage();
    void NextBossModeStage();
    void StartNewGameValues();
    void DeactivateStageTables();
    void ResetPlayerAndCounters();
    void ResetStageValues();
    void StartStageNormal();
    void RunSequence(ScreenSequence Sequence);
    // A continue was taken: the stage restarts with a fresh score (stage 1: a new game).
    void AcceptContinue();

    // ------------------------------------------------------ replays (GameReplay.cpp)
    // A game starts from the ship selection: with a clean slate, recorded from here, or played
    // back when Playback is set.
    void StartNewGame();
    // Puts back everything a game leaves behind, so no game depends on the one before it.
    void ForgetLastGame();
    // What the input routines and the generator carry between frames, outside the play state.
    ReplayCarry CaptureCarry() const;
    void ApplyCarry(const ReplayCarry& carry);
    // At the top of every loop frame: the recording closes its frame and stops at a ranking; a
    // replay opens its next frame and checks that it is still on the recorded course.
    void ReplayTopOfFrame();
    // Plays Playback's replay from its start (after StartUp), with the window saying so.
    void StartReplay();

    // ------------------------------------------------------ stage timeline (StageScript.cpp)
    void LoadStageScript();
    void FindWarningFrame();
    void RunStageScript();
    void PlaceTimelineEnemy(int slot, const ScriptRecord& record);

    // ===================================================================== input/
    // Kof ("key on or fired"): is the key down, or was it pressed since the last look at it.
    bool Kof(int KeyCode);
    // The machine's key state and focus as the game sees them: recorded while a game is, and
    // from the replay while one plays back.
    int16_t AsyncKeyState(int KeyCode);
    bool FocusLostSinceLastLook();
    void ReadJoystick(int32_t& X, int32_t& Y, bool& Button1, bool& Button2);
    bool JoyState(int Code); // one test of the stick or a button (Joy:: codes)
    bool JoyPressed(int Code);
    bool DetectJoystick();
    void RecordKey(int32_t KeyCode);
    // Movement and buttons of play, keyboard or stick.
    bool InputLeft();
    bool InputRight();
    bool InputUp();
    bool InputDown();
    bool InputFire();
    bool InputSpecial();
    // Reads and consumes the newest typed key (menus).
    int32_t TakeKey();
    // The menu loop (MenuInput.cpp): typed keys are recorded between its start and end.
    void StartMenuLoop();
    void EndMenuLoop();
    // Menu inputs: the newest typed key, or a new press on the pad. Each makes exactly one
    // JoyPressed call whatever the key says; the pad's one latch makes the calls' order matter.
    bool MenuDecide();
    bool MenuCancel();
    bool MenuUp();
    bool MenuDown();
    bool MenuLeft();
    bool MenuRight();
    // Anything pressed: a typed key, or a pad press of up, down, left, right or button 1.
    bool MenuAnyInput();

    // ===================================================================== player/
    void ResetPlayerForStage();
    void MovePlayer();
    void UpdatePlayerEntry();
    void ErasePlayer();
    void DrawPlayer();
    void PlayerHit();
    void PlayerDeath();
    void SpawnExhaust(int x, int y);
    void PaintEnergyGaugeBlack();
    void PaintPowerGaugeBlack();
    int ShipSpeed() const;
    void PutShipAtEntry();
    int ShipColumn() const;
    bool ShipBlinkedOut() const;

    void FirePlayerShots();
    void FireVolley(int shipType, int power, int x, int y, int counter);
    bool SpawnPlayerShot(int& searchFrom, int kind, int x, int y, int speed, int heading);
    bool SpawnPlayerShotBelow(int& searchFrom, int limit, int kind, int x, int y, int speed, int heading);
    void StartSpecialAttack();
    void UpdateSpecialAttack();
    void DrawSpecialEffect();
    void RechargeEnergy();
    int32_t ComboBonus(int N) const;
    void EndSpecialAttack();

    void UpdateItems();
    void DrawItem(const ItemRecord& item, bool visible); // visible false: the mask alone erases it
    void CollectItems(int current);
    bool ShipIsDying() const { return Player.Arrived && Player.StateTimer > 0; }
    bool ShipIsEntering() const { return !Player.Arrived && Player.StateTimer > 0; }
    bool ShipIsSwooping() const { return !Player.Arrived && Player.StateTimer > 30; }

    // ===================================================================== score/
    void AddScore(int32_t Points);
    void AddLife();
    void EraseComboText();
    void DrawComboText();
    void DrawText(int X, int Y, bool Visible, std::string_view Text);
    void DrawText(int X, int Y, bool Visible, long long Number);
    void PrintText(int X, int Y, int Size, uint32_t Colour, std::string_view Text);
    void PrintText(int X, int Y, int Size, uint32_t Colour, long long Number);
    // A text of the catalogue, in the language the window chose.
    void PrintText(int X, int Y, int Size, uint32_t Colour, WindowText Text);
    std::string_view Words(WindowText Text) const { return TextOf(Text, Host.Language()); }
    // The window's key hints for the screen waiting for a decision (not for a replay's screens).
    void ShowKeyHint(WindowText Text);
    void HideKeyHint();
    void DrawHudLabels();
    void DrawHudValues();
    int LivesShown() const;
    // A number in white, size 20, right-aligned on the panel's number column.
    void PrintRightAligned(int Y, int32_t Number);

    // ===================================================================== enemies/
    // pools and spawners (Pools.cpp); arguments are rounded to 16-bit when stored
    void SpawnEnemyShot(double X, double Y, double Heading, double Speed, double Kind);
    void SpawnShotFan(double X, double Y, int Count, float Step, double Speed, double Kind, int Aimed);
    void SpawnEnemy(double X, double Y, double Speed, double Kind);
    void SpawnBeam(double X, double Y, double Owner, double OffsetX, double OffsetY, double Radius,
                   double ChargeTime, double Duration);
    void SpawnItem(int EnemySlot, int Kind);
    void SpawnScenery(int Slot, double X, double Y, double DX, double DY, int Shape);
    void SpawnRandomScenery(int Mode);
    void Distance(double X1, double Y1, double X2, double Y2, int16_t& Result);
    // Score of an enemy made by another enemy or a boss (fixed, whatever the slot held before).
    static int16_t ChildEnemyPoints(int kind);

    // aiming (Aiming.cpp): headings in degrees toward the ship ("search")
    int16_t Search_RXY(int16_t XX, int16_t YY); // from a point
    int16_t Search_R(int16_t k);                // from enemy slot k, or kStageBossId / kExtraBossId
    int16_t Search_DR(int16_t k);               // from enemy shot k
    int32_t Search_RINV(int16_t XX, int16_t YY, int16_t PX, int16_t PY); // from (PX, PY) to (XX, YY)

    // enemies (Enemies.cpp; scripts in EnemyScripts.cpp and Minions.cpp, by the table of EnemyKinds.h)
    void EraseEnemies();
    void UpdateEnemies();
    void DrawEnemy(int i);
    void EnemyRamsPlayer(int i);
    void RemoveIfOffScreen(int i);
    // The kind's script from the kind table, for a live enemy that is not exploding (EnemyKinds.cpp).
    void RunEnemyScript(int i);

    // shots (EnemyShots.cpp, PlayerShots.cpp)
    void EraseEnemyShots();
    void UpdateEnemyShots();
    void UpdatePlayerShots();
    void PlayerShotsHitBoss();
    void PlayerShotsHitExtraBoss();
    void BossRamsPlayer();
    void ExtraBossRamsPlayer();
    void StepEnemyShot(int k);
    void DrawEnemyShot(int k);
    void EraseEnemyShot(int k);
    void EnemyShotHitsPlayer(int k);
    void RemoveEnemyShot(int k);
    void ErasePlayerShot(int k);
    void DrawPlayerShot(int k);
    void PlayerShotSprite(const PlayerShotRecord& s, bool draw);
    void PlayerShotCancelsShots(int k);
    void PlayerShotHitsEnemies(int k);
    // Shot kills of ship 3 during its special pay twice; special-attack kills pay double once.
    enum class KillBy { Shot, Special };
    void DestroyEnemy(int i, KillBy cause);
    void ShotHitsBoss(BossRecord& boss);
    void BossBodyHitsPlayer(const BossRecord& boss);
    // Collisions leave the ship alone while it is entering or dying, and while the special
    // attack of ship 0 or 2 protects it.
    bool ShipCanBeHit() const;

    // special-attack damage (SpecialDamage.cpp)
    void EraseSpecial();
    void SpecialHitsEnemies();
    void SpecialCancelsShots();
    void SpecialHitsBoss();
    void SpecialHitsExtraBoss();
    void SpecialHitsOneBoss(BossRecord& boss);

    // beams (Beams.cpp), scenery and fragments (Scenery.cpp)
    void UpdateBeams();
    void EraseBeam(int k);
    void DrawBeam(int k);
    void PaintBeam(const BeamRecord& beam, uint32_t colour, bool drawing);
    void BeamHitsPlayer(int k);
    void UpdateScenery();
    void EraseScenery(int k);
    void DrawScenery(int k);
    void EraseFragments();
    void UpdateFragments();
    void DrawFragments();
    void ScatterFragments();
    bool FragmentsFlying() const;

    // ===================================================================== bosses/
    // The controller and the rendering; each boss's own routines are reached through the boss
    // table (bosses/BossTable.h), one row per stage.
    void StartBoss();
    void UpdateBoss();
    void UpdateExtraBoss();
    void SetUpExtraBoss();
    void DefeatBoss();
    void BossTimeOut();
    void LoadBossSheet();
    void ReleaseBossSheet();
    void EraseBossSprite();
    void DrawBossSprite();
    void EraseExtraBossSprite();
    void DrawExtraBossSprite();

    // ===================================================================== screens/
    void RunTitleScreen();
    void RunOptionScreen();
    void RunExtraOptionScreen();
    void RunHighScoreViewer();
    void RunShipSelection();
    void RunContinueScreen();
    void RunGameOverScreen();
    void RunAllClearScreen();
    void RunStaffRoll();
    void RunRanking();
    void RunNameEntry(int Rank);
    // The letters of the name entry go to the place being named.
    void StoreEnteredName();
    void EraseBanners();
    void DrawBannersAndResults();
    void AwardStageBonus();

    // ===================================================================== resources/
    // Reads a sheet file and returns it as an ordinary bitmap file image (nothing is written).
    // On a missing or damaged file, shows the error and returns an empty image.
    std::vector<uint8_t> DecodeSheetFile(std::string_view fileName);
    // Loads a sheet into a surface; false (after the error has been shown) when it cannot.
    bool LoadSheet(Surface& target, std::string_view fileName, bool autoSize);
    bool ReloadFaceSheet();
    void UnloadFaceSheet();
    // Reads the record file, or starts one with the defaults. A record that exists but cannot be
    // read is named once and never written over.
    void LoadRecordFile();
    void SaveRecordFile();
    // Puts score s into the list of the current ship, mode and difficulty: its rank 0..4, or -1
    // when it makes no rank. An equal score goes below.
    int InsertHighScore(int32_t s);
    void TellUnreadableRecord(const std::string& path, std::string_view why);
    // The replay of the game being ranked goes with its place: the replays below move down, the
    // one pushed off is deleted (ReplayKeeping.cpp).
    void KeepReplay(int list, int rank, int32_t score);
    // Where the replay of a list's place (rank 0..4) is kept.
    std::string ReplayPath(int list, int rank) const;
    // Removes the files that saves of replays cut short left in the replay folder.
    void TidyReplayFolder();
    // Chooses the text font: font.ttf beside the game, else the system's copy of the same font.
    // False (after the error has been shown) when neither can draw text.
    bool CheckFont();

    // ===================================================================== audio/
    void SendMusicCommand(std::string_view Word);
    void PlayStageMusic();
    void PlayBossMusic();
    void PlayClearMusic();
    void PlayContinueMusic();
    void PlaySelectMusic();
    void PlayEndingMusic();
    void PlayGameOverMusic();
    void StopMusic();
    void LoopMusic();
    void LoadSoundEffects();
    void PlayHitSound();
    void PlayHit2Sound();
    void PlayHit3Sound();
    void PlayBeamSound();
    void PlaySelectSound();
    void PlayDecideSound();
    void PlayItemSound();
    void PlayWarnSound();
    void PlayUpSound();

    // ===================================================================== state
    // ---- settings and persistent data
    uint8_t WaitSetting = 0;
    uint8_t Difficulty = 0;
    bool SoundOn = false;
    bool MusicOn = false;
    uint8_t SettingsByte = 0;
    uint8_t UnlockFlags = 0;
    uint8_t UnlockFlags2 = 0;
    std::array<int32_t, 120> HighScores{};
    std::array<uint8_t, 360> HighScoreNames{};
    uint8_t ExtraFlagsA = 0;
    uint8_t ExtraFlagsB = 0;
    uint8_t SpeedSetting = 0;
    uint8_t ShotRangeSetting = 0;
    int16_t StartStage = 0;
    uint8_t GameMode = 0;
    bool BackgroundOff = false;
    bool JoystickEnabled = false;
    int32_t JoystickId = 0;
    bool JoyLatch = false;
    // The stick as it stood at the first JoyPressed of this loop frame and of the one before
    // (a bit per test, in the order of JoyCodes.h), so a control held on does not act again.
    long long JoyLookFrame = -1;
    uint8_t JoyHeldNow = 0;
    uint8_t JoyHeldBefore = 0;
    std::array<int32_t, 10> KeyHistory{};
    std::vector<uint8_t> HitSound, Hit2Sound, Hit3Sound, BeamSound, SelectSound, DecideSound, ItemSound,
        WarnSound, UpSound;
    std::string MidiFileName;

    // ---- current game
    int32_t Score = 0;
    int16_t Lives = 0;
    int16_t StageNumber = 0;
    bool ContinueUsed = false;
    int32_t ErasedShots = 0;
    bool PodAllowed = false;
    bool PodBonus = false;
    std::array<std::string, kStageCount> BossNames;
    std::array<std::string, kStageCount> ExtraBossNames;
    int16_t BossMaxEnergy = 0;
    int32_t SeparatorColor = 0;

    // ---- current stage
    int16_t StagePhase = Phase::NoGame;
    int32_t FrameCounter = 0;
    bool TimelineHold = false;
    int16_t ScriptIndex = 0;
    int16_t WarningFrame = 0;
    int16_t EnemyCount = 0;
    int16_t EnemyShotCount = 0;
    int16_t PlayerShotCount = 0;
    int16_t BeamCount = 0;
    uint8_t ItemCount = 0;
    bool CancelBeams = false;
    int16_t ScrollDX = 0, ScrollDY = 0;
    int16_t BossStep = 0;
    int16_t BossMode = 0;
    std::array<PointRecord, 4> BossPoints{};
    int16_t EnemiesAppeared = 0;
    int16_t EnemiesDestroyed = 0;
    int16_t MaxCombo = 0;
    int32_t StageBonus = 0;
    bool NoMissStage = false;
    bool BossTimedOut = false;

    // ---- player and weapons
    PlayerRecord Player;
    int16_t FireCounter = 0;
    int16_t SpecialTimer = 0;
    int16_t SpecialKills = 0;
    int16_t SpecialX = 0, SpecialY = 0;
    int16_t ComboTimer = 0;
    bool SpecialPressed = false;
    bool MoveStarted = false;

    // ---- entity tables
    std::array<StarRecord, 16> StarTable{};
    std::array<EnemyRecord, 16> EnemyTable{};
    std::array<ScriptRecord, 512> StageScript{};
    std::array<PlayerShotRecord, 256> PlayerShotTable{};
    std::array<EnemyShotRecord, 256> EnemyShotTable{};
    std::array<BeamRecord, 8> BeamTable{};
    std::array<FragmentRecord, 64> FragmentTable{};
    std::array<ItemRecord, 8> ItemTable{};
    std::array<SceneryRecord, 16> SceneryTable{};
    BossRecord Boss;
    BossRecord ExtraBoss;

    // ---- frame loop (live while the play screen runs)
    bool Paused = false;
    uint32_t FrameStart = 0;

    // ---- screens
    TitleState Title;
    OptionState Options;
    ExtraOptionState ExtraOptions;
    ShipSelectionState ShipSelect;
    ContinueState Continue;
    GameOverState GameOver;
    AllClearState AllClear;
    StaffRollState StaffRoll;
    NameEntryState NameEntry;
    HighScoreViewState HighScoreView;
    ReplayListState ReplayList;
    std::vector<int16_t> MenuJoyTests; // this menu frame's JoyPressed calls, in order

    // ---- surfaces
    Surface Picture1; // what the window shows
    // The sheets' pictures: PicChr the ships and items, PicTeki the enemies ("teki"), PicStr the
    // banners and lettering ("strings"), PicKao the pilots' faces ("kao"), PicBoss the boss in
    // play; PicTemp holds a sheet while a part of it is copied out.
    Surface PicChr, PicTeki, PicStr, PicKao, PicBoss, PicTemp;
    Surface FormPicture; // the window's own background picture (title)

    // ---- the machine and the program around the game
    Platform& Host;
    std::string ProgramDirectory;
    std::string RecordPath; // Record.dat in the program folder unless set
    // Record.dat beside the game when RecordPath lies elsewhere (a read-only program folder): read
    // until the record at RecordPath holds play of its own.
    std::string InstalledRecordPath;
    bool RecordSaveBlocked = false; // the record on disk could not be read: never write over it
    std::string SystemFontPath;     // the system's copy of font.ttf
    Random01 Rng;
    ScreenDriver Screens;
    bool KeyRecording = false;                // the window passes key-downs to RecordKey while set
    bool Ended = false;                       // QuitProgram has run
    bool Failed = false;                      // a fatal error ended the program: its exit status is 1
    bool RecordLoaded = false;                // start-up read the record: quitting may save it
    long long LoopFrames = 0;                 // iterations of the one loop so far
    uint64_t PresentedChanges = ~uint64_t{0}; // Picture1's change count when it was last shown
    InputRecorder Recorder;                   // every game is recorded, to keep the replay of a ranked one
    std::unique_ptr<InputPlayback> Playback;  // set: this game plays a replay back
    std::string ReplayFolder;                 // where replays are kept; empty: nowhere

  private:
    void OnKeyDown(int virtualKey) override;
};
