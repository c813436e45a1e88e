// Puts a picture through filters in the test host, by way of their dialogs, and writes the results.
//
//   run.exe MODULE_FOLDER OUTPUT_FOLDER attended|unattended [FILTER [PICTURE]]
//
// An empty FILTER means all of them, and an empty PICTURE the sample.
#include <cstdio>

#include "tools/run/picture_files.h"
#include "tools/test_host/editor.h"
#include "tools/test_host/module.h"
#include "tools/test_host/sample_picture.h"
#include "tools/test_host/user.h"

namespace {

struct Job {
    std::string moduleFolder, outputFolder;
    bool attended;
};

// False when the filter fails. A user who cancels is no failure.
bool Apply(const Job& job, const std::string& filter, const Image& picture)
{
    const Module module(job.moduleFolder, filter);
    Editor editor(module.entry, picture);
    editor.outputStartsAsImage = true;

    std::optional<User> standIn;
    if (!job.attended) {
        standIn.emplace().answer = [&](const SeenBox& box) {
            printf("%s: \"%s\"\n", filter.c_str(), box.text.c_str());
            return IDOK;
        };
    }

    if (const int16_t result = editor.RunFromMenu()) {
        printf("%s: not applied (result %d)\n", filter.c_str(), result);
        return job.attended && result == 1;
    }
    const std::string path = job.outputFolder + "/" + filter + ".png";
    WritePng(path, editor.image);
    printf("%s: %s\n", filter.c_str(), path.c_str());
    return true;
}

bool Run(const std::vector<std::string>& arguments)
{
    const Job job = {arguments[1], arguments[2], arguments[3] == "attended"};
    const std::string &filter = arguments[4], &path = arguments[5];

    const Image picture = path.empty() ? SamplePicture(960, 640, ModeRgb, true) : ReadPicture(path);
    if (path.empty())
        WritePng(job.outputFolder + "/sample.png", picture);
    if (!filter.empty())
        return Apply(job, filter, picture);

    bool succeeded = true;
    for (const char* each : AllFilters)
        succeeded = Apply(job, each, picture) && succeeded;
    return succeeded;
}

} // namespace

int main(int argc, char** argv)
try {
    std::vector<std::string> arguments(argv, argv + argc);
    arguments.resize(6);
    return Run(arguments) ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    fprintf(stderr, "%s\n", error.what());
    return EXIT_FAILURE;
}
