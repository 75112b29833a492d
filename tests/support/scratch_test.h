#pragma once

// The fixture of a test that writes files: a fresh scratch folder for each test, gone after it.

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace zorvel::test
{

class ScratchTest : public ::testing::Test
{
protected:
    // The path of `name` in the scratch folder, as text.
    std::string path(std::string_view name) const { return m_folder.file(name); }

    ScratchFolder m_folder;
};

} // namespace zorvel::test
