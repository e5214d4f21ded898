#pragma once

// A copy of the program run as a process and driven one command line at a time: by default the
// copy as far as the network manager goes (tests/app/shell/copia_red.cpp), or any test program
// that answers one line per command.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace prueba {

// One copy run as a process, answering one line per command.
class Copia {
 public:
  Copia(const std::string& programa, const std::string& usuarios, const std::string& bd)
      : Copia(std::vector<std::string>{std::string(RELVA_TEST_BIN_DIR) + "/copia_red", programa, usuarios, bd}) {}
  // The program and its arguments.
  explicit Copia(const std::vector<std::string>& argv) {
    int entrada[2], salida[2];
    EXPECT_EQ(::pipe(entrada), 0);
    EXPECT_EQ(::pipe(salida), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(entrada[0], 0);
      ::dup2(salida[1], 1);
      ::close(entrada[1]);
      ::close(salida[0]);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      ::execv(args[0], args.data());
      ::_exit(127);
    }
    ::close(entrada[0]);
    ::close(salida[1]);
    in_ = entrada[1];
    out_ = salida[0];
  }
  ~Copia() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
    if (in_ >= 0) ::close(in_);
  }
  void Enviar(const std::string& orden) {
    std::string l = orden + "\n";
    EXPECT_EQ(::write(in_, l.data(), l.size()), static_cast<ssize_t>(l.size()));
  }
  // The next line; "<fin>" when the process ends, or says nothing for a minute.
  std::string Respuesta() {
    for (;;) {
      std::size_t fin = leido_.find('\n');
      if (fin != std::string::npos) {
        std::string l = leido_.substr(0, fin);
        leido_.erase(0, fin + 1);
        return l;
      }
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, 60000) <= 0) return "<fin>";
      char buf[4096];
      ssize_t n = ::read(out_, buf, sizeof buf);
      if (n <= 0) return "<fin>";
      leido_.append(buf, static_cast<std::size_t>(n));
    }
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
    int estado = 0;
    ::waitpid(pid_, &estado, 0);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "exit status " << estado;
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string leido_;
};

}  // namespace prueba
