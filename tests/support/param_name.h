#pragma once

// The name generator of every table of cases: each row's `name` field.

#include <gtest/gtest.h>
#include <string>

namespace zorvel::test
{

struct RowName {
    template <typename Row> std::string operator()(const ::testing::TestParamInfo<Row> &row) const
    {
        return std::string(row.param.name);
    }
};

} // namespace zorvel::test
