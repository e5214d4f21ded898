#pragma once

// A copy of the program as far as the network manager goes, run as a process
// (tests/app/shell/copia_red.cpp) and driven one command line at a time.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace prueba {

// One copy run as a process, answering one line per command.
class Copia {
 public:
  Copia(const std::string& programa, const std::string& usuarios, const std::string& bd) {
    int entrada[2], salida[2];
    EXPECT_EQ(::pipe(entrada), 0);
    EXPECT_EQ(::pipe(salida), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(entrada[0], 0);
      ::dup2(salida[1], 1);
      ::close(entrada[1]);
      ::close(salida[0]);
      std::string exe = std::string(RELVA_TEST_BIN_DIR) + "/copia_red";
      ::execl(exe.c_str(), exe.c_str(), programa.c_str(), usuarios.c_str(), bd.c_str(), nullptr);
      ::_exit(127);
    }
    ::close(entrada[0]);
    ::close(salida[1]);
    in_ = entrada[1];
    out_ = ::fdopen(salida[0], "r");
  }
  ~Copia() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_) ::fclose(out_);
    if (in_ >= 0) ::close(in_);
  }
  void Enviar(const std::string& orden) {
    std::string l = orden + "\n";
    EXPECT_EQ(::write(in_, l.data(), l.size()), static_cast<ssize_t>(l.size()));
  }
  std::string Respuesta() {
    char buf[512];
    if (!::fgets(buf, sizeof buf, out_)) return "<fin>";
    std::string s(buf);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }
  std::string Orden(const std::string& orden) {
    Enviar(orden);
    return Respuesta();
  }
  void Matar() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  void Terminar() {
    EXPECT_EQ(Orden("quit"), "quit");
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  FILE* out_ = nullptr;
};

}  // namespace prueba
