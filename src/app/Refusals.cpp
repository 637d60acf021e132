/*
 * Turns an exception into the Korean text that the player is shown. ToPlayer sorts it in steps:
 * errors in the options first, then faults in the design data, then refusals with an entry in the
 * table, and last a general text that carries the raw message.
 */
#include "app/Refusals.h"

#include <fmt/format.h>
#include <CLI/Error.hpp>

#include <algorithm>

#include "base/Assets.h"

namespace app {
namespace {

using base::Refusal;

// A whole sentence, since it stands on a line of its own in most texts, but it also has to end the
// sentence of BadFont.
constexpr const char* kReinstall = "게임을 다시 설치해 주세요.";

// The text is a format string read only when its refusal is told, so a wrong placeholder goes
// unnoticed until then, and a literal brace must be doubled.
struct Words {
    Refusal refusal;
    std::string_view text;
};

// {0} is the file or folder at fault, on a line of its own so that a long one wraps alone; {1} asks for a
// new installation.
constexpr Words kWords[] = {
    {Refusal::NoHome,
     "저장 폴더를 정할 수 없습니다.\n"
     "HOME 또는 XDG_DATA_HOME 환경 변수를 설정하거나,\n"
     "--data-dir 옵션으로 저장 폴더를 알려 주세요."},
    {Refusal::DataFolderInUse,
     "다른 드라빅이 이미 이 저장 폴더로 실행 중입니다.\n{0}\n"
     "먼저 실행한 게임을 닫은 뒤 다시 시작해 주세요."},
    {Refusal::DataFolderUnusable,
     "저장 폴더를 쓸 수 없습니다.\n{0}\n"
     "폴더의 쓰기 권한과 디스크의 남은 공간을 확인한 뒤\n다시 시작해 주세요."},
    {Refusal::SaveFileUnusable,
     "저장 파일을 열 수 없습니다.\n{0}\n"
     "폴더와 파일에 쓰기 권한이 있는지, 디스크가 읽기 전용이 아닌지,\n"
     "다른 프로그램이 파일을 쓰고 있지 않은지 확인한 뒤 다시 시작해 주세요.\n"
     "저장된 진행은 지워지지 않았습니다."},
    {Refusal::NoAssetsFolder,
     "게임 데이터 폴더를 찾을 수 없습니다.\n{0}\n"
     "게임을 다시 설치하거나, --assets 옵션으로 알맞은 폴더를 알려 주세요."},
    {Refusal::MissingFile, "게임에 필요한 파일이 없습니다.\n{0}\n{1}"},
    {Refusal::BadFile, "게임 파일이 손상되어 읽을 수 없습니다.\n{0}\n{1}"},
    {Refusal::BadPicture, "그림 파일이 손상되어 읽을 수 없습니다.\n{0}\n{1}"},
    {Refusal::BadSound, "소리 파일이 손상되어 읽을 수 없습니다.\n{0}\n{1}"},
    {Refusal::BadFont, "글꼴 파일을 읽을 수 없습니다.\n{0}\n글꼴 파일이 있는지 확인하거나 {1}"},
    {Refusal::BadSettings, "게임 설정 파일이 잘못되었습니다.\n{0}\n{1}"},
    {Refusal::BadServiceAddress,
     "온라인 서비스 주소가 잘못되었습니다.\n{0}\n"
     "http://호스트:포트 또는 https://호스트 꼴로 적어 주세요."},
    {Refusal::NoWindow, "게임 창을 열 수 없습니다.\n화면 설정을 확인한 뒤 다시 시작해 주세요."},
};

}  // namespace

std::string ToPlayer(const std::exception& error) {
    if (dynamic_cast<const CLI::Error*>(&error)) {
        return fmt::format(
            "실행 옵션을 알 수 없습니다.\n{}\ndravik --help 로 쓸 수 있는 옵션을 확인해 주세요.",
            error.what());
    }
    const auto* fatal = dynamic_cast<const base::FatalError*>(&error);
    // These messages are passed on unchanged, so DesignData needs no entry in the table.
    if (fatal && fatal->refusal == Refusal::DesignData) return error.what();
    // An exception that is not a FatalError is looked up as Other. That has no entry, so it falls
    // through to the general text, as does a refusal that is added without words.
    const auto words = std::ranges::find(kWords, fatal ? fatal->refusal : Refusal::Other, &Words::refusal);
    // What nobody foresaw is told as it is, for the player to pass on.
    if (words == std::end(kWords)) {
        return fmt::format(
            "게임을 시작할 수 없습니다.\n{}\n그래도 되지 않으면 아래 내용과 함께 문의해 주세요.\n\n{}",
            kReinstall, error.what());
    }
    // Only a FatalError gets here, because Other has no entry; giving it one would let a null
    // `fatal` through. Arguments that a text does not use are ignored, as with NoHome, which has
    // neither placeholder.
    return fmt::format(fmt::runtime(words->text), fatal->path.string(), kReinstall);
}

}  // namespace app
