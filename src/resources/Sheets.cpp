/*
 * Loads the picture sheets. A sheet file beside the program is read under a size cap and turned
 * into BMP bytes by kvx::SheetToBmp. Those bytes are parsed and loaded into a surface. A read or
 * decode failure goes to FatalFile and gives an empty result or false. The face sheet on PicKao is
 * sized to 320 by 608 before loading and released by resizing it to zero.
 */
#include "core/Game.h"
#include "formats/Bitmap8.h"
#include "formats/ContentFile.h"

std::vector<uint8_t> Game::DecodeSheetFile(std::string_view fileName) {
    const ContentFile sheet = ReadContentFile(ProgramPath(fileName), ContentCap::Sheet);
    std::string why = sheet.Why;
    if (sheet.Ok()) {
        auto bmp = kvx::SheetToBmp(sheet.Bytes);
        if (bmp.Ok()) return std::move(bmp.Value);
        why = "it is damaged (" + bmp.Error + ")";
    }
    FatalFile("picture", fileName, why);
    return {};
}

bool Game::LoadSheet(Surface& target, std::string_view fileName, bool autoSize) {
    const std::vector<uint8_t> bmp = DecodeSheetFile(fileName);
    if (bmp.empty()) return false;
    const auto picture = kvx::ParseBmp(bmp);
    if (!picture.Ok()) {
        FatalFile("picture", fileName, "it is damaged (" + picture.Error + ")");
        return false;
    }
    target.LoadPicture(picture.Value, autoSize);
    return true;
}

bool Game::ReloadFaceSheet() {
    PicKao.Resize(320, 608);
    PicKao.SetBackColour(0);
    PicKao.SetKeepPicture(true);
    return LoadSheet(PicKao, "G4.kvx", false);
}

void Game::UnloadFaceSheet() {
    PicKao.SetBackColour(0);
    PicKao.Resize(0, 0);
    PicKao.SetKeepPicture(false);
}
