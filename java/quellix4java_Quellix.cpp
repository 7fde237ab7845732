// The two native methods of the Java class quellix4java.Quellix. They fetch
// the serialized string, run the road of one request
// (quellix4java_quellix) and write the four static fields of the class. No
// C++ exception reaches the virtual machine.
#include "gateway/quellix4java_quellix.hpp"

#include <jni.h>

#include <string>

#include "gateway/gateway_initialisation.hpp"
#include "numbers/text_files.hpp"

namespace {

using quellix::quellix4java_quellix::solved_system;

// The characters of the Java string (its modified UTF-8 form); false when
// the virtual machine cannot give them (an error is then pending there) or
// they cannot be copied.
bool get_serialized_system(JNIEnv* env, jstring system, std::string& s, bool& pending) {
  pending = false;
  const char* chars = env->GetStringUTFChars(system, nullptr);
  if (chars == nullptr) {
    pending = true;
    return false;
  }
  const jsize length = env->GetStringUTFLength(system);
  bool copied = true;
  try {
    s.assign(chars, static_cast<std::size_t>(length));
  } catch (...) {
    quellix::text_files::put_line(
        "Quellix ERROR: Could not allocate memory to get the string parameter.");
    copied = false;
  }
  env->ReleaseStringUTFChars(system, chars);
  return copied;
}

// Sets the four static fields from r; stops at a field the class lacks,
// after its message (the virtual machine then has the lookup's error
// pending), and sets no field when an array cannot be made.
void write_static_fields_in_class(JNIEnv* env, jclass cls, const solved_system& r) {
  const auto n_ints = static_cast<jsize>(r.ints.size());
  const auto n_dbls = static_cast<jsize>(r.doubles.size());
  jintArray ints = env->NewIntArray(n_ints);
  if (ints == nullptr) return;
  env->SetIntArrayRegion(ints, 0, n_ints, r.ints.data());
  jdoubleArray dbls = env->NewDoubleArray(n_dbls);
  if (dbls == nullptr) return;
  env->SetDoubleArrayRegion(dbls, 0, n_dbls, r.doubles.data());
  const auto field = [&](const char* name, const char* signature) {
    jfieldID id = env->GetStaticFieldID(cls, name, signature);
    if (id == nullptr) {
      quellix::text_files::put("quellix4java FATAL ERROR: Could not find ");
      quellix::text_files::put(name);
      quellix::text_files::put(" member.");
    }
    return id;
  };
  jfieldID id = field("solInts", "[I");
  if (id == nullptr) return;
  env->SetStaticObjectField(cls, id, ints);
  if ((id = field("solDoubles", "[D")) == nullptr) return;
  env->SetStaticObjectField(cls, id, dbls);
  if ((id = field("numberOfSolutions", "I")) == nullptr) return;
  env->SetStaticIntField(cls, id, r.number_of_solutions);
  if ((id = field("dimensionOfSolutions", "I")) == nullptr) return;
  env->SetStaticIntField(cls, id, r.dimension_of_solutions);
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_quellix4java_Quellix_initAdaEnvironment(JNIEnv*, jclass) {
  try {
    quellix::gateway_initialisation::initialise_gateway();
  } catch (...) {
  }
}

JNIEXPORT void JNICALL Java_quellix4java_Quellix_solveSystemWithQLX(JNIEnv* env, jclass cls,
                                                                    jstring system) {
  try {
    solved_system result;  // the failure result until the road succeeds
    std::string s;
    bool pending = false;
    if (system == nullptr) {
      quellix::text_files::put_line("Quellix ERROR: Could not read the serialized system.");
    } else if (get_serialized_system(env, system, s, pending)) {
      result = quellix::quellix4java_quellix::solve_system_with_qlx(s);
    }
    if (!pending) write_static_fields_in_class(env, cls, result);
  } catch (...) {
  }
}

}  // extern "C"
