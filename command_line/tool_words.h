#pragma once

// The words the programs say on the command line (zorvel-render's errors, notes and summaries, and
// the desktop's refusals of its own arguments) in both of their languages: Russian in a Russian
// session, English in any other. One table; each text may hold "{}" marks, filled in order by the
// parts given.

#include <initializer_list>
#include <string>
#include <string_view>

namespace zorvel
{

enum class Language { English, Russian };

// The language of a session whose locale variables are these (null or empty: not set): the first
// set of LC_ALL, LC_MESSAGES and LANG names the locale of messages, as the C library and the
// desktop read it; Russian when its language is ru ("ru_RU.UTF-8", "ru").
Language sessionLanguage(const char *lcAll, const char *lcMessages, const char *lang);

// Each sentence (or piece of one) that zorvel-render or the desktop's command line says, by what
// it says.
enum class ToolWord {
    GivenTwice,
    BelongsOnCommandLine,
    NeedsWholeNumber,
    UnknownOption,
    NeedsValue,
    WindowRequired,
    ScaleNeedsPng,
    SameFile,
    SheetNeedsBatch,
    BelongsOnLines,
    LayoutNeedsSheet,
    SheetNotPdf,
    CallWithoutOutput,
    BackslashEndsLine,
    QuoteNotClosed,
    LineWithoutOutput,
    LineNotUtf8,
    UnknownWindowNearest,
    UnknownWindowList,
    NoBuildButton,
    NoLabelFont,
    UnknownLocale,
    CannotEncode,
    OutputIsWorksheet,
    CannotRead,
    StandardInput,
    CannotWriteStandardOutput,
    Note,
    EndsWithMessage,
    LineEndsWithMessage,
    LinesEndWithMessage,
    ListFinalAnd, // between the last two items of a list: "3, 5 and 7"
    NoPictureForSheet,
    StyleValue,
    CaptionOnLines,
    UnitValue,
    UnitNeedsPdf,
    BatchIsUtf16,
    BatchNotText,
    KindPdf,
    KindImage,
    KindArchive,
    LineReadInPart,
    LinesReadInPart,
    VaryOnLines,
    SeedNeedsVariants,
    BadVary,
    VariantKeepsLine,
    VariantFoot,
    VaryBeyondBoxes,
    SoundNeedsWav,
    CannotWrite,
    EmptyFileName,
    DanglingLink,
    FileNotOpen,
    NoSuchBox,
    NulInName,
    PipeWithoutReader,
    SameFileAsLine,
    LineTooLong,
    OutOfMemory,
    CannotStartPictures,
    NoProperties,
    NoSound,
    // The desktop's: an argument neither it nor Qt took, and a --zoom that names no step.
    DesktopUnknownOption,
    DesktopZoomStep,
};

// The text of `word` in `language`, each "{}" replaced by the next of `parts`.
std::string wordsOf(Language language, ToolWord word,
                    std::initializer_list<std::string_view> parts = {});

} // namespace zorvel
