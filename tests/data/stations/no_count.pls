[playlist]
File1=http://one.example/a
Title1=Never counted
