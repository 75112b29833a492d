// A Qt-free layer that includes a library it is not made of.
#include <boost/optional.hpp>
