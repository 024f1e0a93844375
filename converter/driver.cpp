/*
 * Runs one conversion from command-line arguments. It reads the switches, prints the banner,
 * derives the snapshot, tape and screen names, and reads the inputs. It passes them to convert,
 * then reports the warning and either throws on a refusal or writes the tape. Input problems other
 * than a missing snapshot surface as RunError from the file helpers.
 */
#include "driver.h"

#include "convert.h"
#include "files.h"
#include "names.h"
#include "run_error.h"
#include "switches.h"
#include "tape_block.h"

namespace velmoran {

namespace {

// The screen name is only blamed for a screen-file refusal. Every other refusal concerns the
// snapshot's main-memory block.
std::string refusalText(const OversizedBlock& refusal, const std::string& snapshot,
                        const std::string& screen)
{
    const std::string limit = std::to_string(maxBlockData);
    const std::string size = std::to_string(refusal.dataSize);
    if (refusal.source == OversizedBlock::Source::ScreenFile)
        return "screen file \"" + screen + "\" is too large for a tape block: " + size
               + " bytes, at most " + limit + " fit";
    return "snapshot \"" + snapshot + "\" is too long: its main-memory block would carry " + size
           + " bytes, at most " + limit + " fit a tape block";
}

}  // namespace

void MAIN(const std::optional<std::string>& fileArgument,
          const std::optional<std::string>& switchArgument, Console& console)
{
    const Switches switches = readSwitches(switchArgument);
    console.banner(bannerText);
    if (!fileArgument) {
        console.message(syntaxText);
        return;
    }

    const std::string snapshot = snapshotName(*fileArgument);
    if (!fileExists(snapshot)) {
        console.message("File not found: " + snapshot);
        // The extra line end ends the run's output, so close has nothing left to add.
        console.endLine();
        return;
    }
    const std::string tape = tapeName(snapshot);
    const std::string screen = screenName(snapshot);

    const Bytes snapshotBytes = readWholeFile(snapshot, "snapshot");
    std::optional<Bytes> screenBytes;
    // With "/ns" or no screen file beside the snapshot, screenBytes stays empty and convert uses
    // the snapshot's own screen or none.
    if (!switches.noScreen && fileExists(screen))
        screenBytes = readWholeFile(screen, "screen file");

    const Conversion conversion = convert(snapshotBytes, screenBytes, switches);
    // The warning is printed before the refusal check, so a refused run still shows it.
    if (conversion.warning)
        console.message(*conversion.warning);
    if (conversion.refusal)
        throw RunError(refusalText(*conversion.refusal, snapshot, screen));
    // Reached only without a refusal. Nothing is written when the conversion fails.
    replaceFile(tape, conversion.tape, "tape file");
}

}  // namespace velmoran
